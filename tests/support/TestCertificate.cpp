/*
 * Builds a chain of two certificates in memory with OpenSSL: a self-signed authority and a server
 * certificate signed with the authority's key. Each is filled in by Sign(), then given its
 * extensions, and signed last, because the signature covers the extensions too. A failed key,
 * extension or signature leaves the constructor early with ok_ still false; it turns true only
 * when all three files are written.
 */
#include "tests/support/TestCertificate.h"

#include <arpa/inet.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace testing_support {
namespace {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

Key NewKey() { return Key(EVP_EC_gen("P-256")); }

// Parses `value` in the syntax of OpenSSL's configuration files. The context carries both
// certificates because "hash" is computed from the subject's key and "keyid" is taken from the
// issuer.
bool AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    if (extension == nullptr) return false;
    // The certificate stores a copy, so the extension is freed here whether or not it was added.
    const bool added = X509_add_ext(cert, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

std::string AltNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        unsigned char address[16];
        const bool ip = inet_pton(AF_INET, name.c_str(), address) == 1 || inet_pton(AF_INET6, name.c_str(), address) == 1;
        text += (text.empty() ? "" : ",") + std::string(ip ? "IP:" : "DNS:") + name;
    }
    return text;
}

// Leaves extensions and signature to the constructor. A null issuer makes the subject its own
// issuer, as a self-signed certificate needs.
Cert Sign(EVP_PKEY* subjectKey, const std::string& commonName, X509* issuer, long serial) {
    Cert cert(X509_new());
    // Versions are counted from zero: 2 means version 3, the one that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Begins a minute in the past, so a clock slightly behind still accepts it.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), subjectKey);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                               -1, -1, 0);
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
    return cert;
}

bool Write(const std::filesystem::path& path, const std::function<int(FILE*)>& write) {
    FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) return false;
    const bool ok = write(file) == 1;
    // fclose() stands first so that the file is closed even after a failed write. Its result
    // counts too, because buffered data may reach the disk only here.
    return std::fclose(file) == 0 && ok;
}

}  // namespace

TestCertificate::TestCertificate(const std::filesystem::path& folder, const std::vector<std::string>& names)
    : folder_(folder) {
    Key caKey = NewKey();
    Key serverKey = NewKey();
    if (!caKey || !serverKey) return;
    Cert ca = Sign(caKey.get(), "sequins test authority", nullptr, 1);
    if (!AddExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE") ||
        !AddExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign") ||
        !AddExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash") ||
        X509_sign(ca.get(), caKey.get(), EVP_sha256()) == 0)
        return;
    Cert server = Sign(serverKey.get(), names.empty() ? "localhost" : names.front(), ca.get(), 2);
    if (!AddExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE") ||
        !AddExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth") ||
        !AddExtension(server.get(), ca.get(), NID_subject_alt_name, AltNames(names)) ||
        !AddExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid") ||
        X509_sign(server.get(), caKey.get(), EVP_sha256()) == 0)
        return;
    ok_ = Write(caFile(), [&](FILE* f) { return PEM_write_X509(f, ca.get()); }) &&
          Write(certificateFile(), [&](FILE* f) { return PEM_write_X509(f, server.get()); }) &&
          Write(keyFile(), [&](FILE* f) {
              return PEM_write_PrivateKey(f, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr);
          });
}

}  // namespace testing_support
