/*
 * Builds one OpenSSL server context from PEM files and makes the per-connection sessions from it.
 * FromFiles loads the certificate chain, then the key, then checks that they match, and returns a
 * context only when all three succeed.
 */
#include "server/net/TlsContext.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <spdlog/spdlog.h>

namespace {

std::string LastError() {
    char text[256] = {};
    // Takes the oldest queued error, usually the nearest to the cause, and the rest is dropped so
    // it cannot colour a later call.
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    ERR_clear_error();
    return text;
}

}  // namespace

std::unique_ptr<TlsContext> TlsContext::FromFiles(const std::string& certificateChain, const std::string& privateKey) {
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    if (context == nullptr) return nullptr;
    // Owned from here on, so each early return below frees the context.
    std::unique_ptr<TlsContext> tls(new TlsContext(context));
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    // Writes from a worker go out in parts on a non-blocking socket.
    SSL_CTX_set_mode(context, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    if (SSL_CTX_use_certificate_chain_file(context, certificateChain.c_str()) != 1) {
        spdlog::error("tls: cannot use the certificate {}: {}", certificateChain, LastError());
        return nullptr;
    }
    if (SSL_CTX_use_PrivateKey_file(context, privateKey.c_str(), SSL_FILETYPE_PEM) != 1) {
        spdlog::error("tls: cannot use the private key {}: {}", privateKey, LastError());
        return nullptr;
    }
    if (SSL_CTX_check_private_key(context) != 1) {
        spdlog::error("tls: the key {} does not belong to the certificate {}", privateKey, certificateChain);
        return nullptr;
    }
    return tls;
}

TlsContext::~TlsContext() { SSL_CTX_free(context_); }

ssl_st* TlsContext::NewSession(int fd) const {
    SSL* session = SSL_new(context_);
    if (session == nullptr) return nullptr;
    SSL_set_fd(session, fd);
    // Sets the server role, which SSL_do_handshake needs to know. The caller owns the session
    // returned; freeing it does not close fd.
    SSL_set_accept_state(session);
    return session;
}
