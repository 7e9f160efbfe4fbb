#pragma once
// The server's TLS settings: certificate chain and private key from PEM files, TLS 1.2 or
// later. Each accepted connection gets a session of its own.
#include <memory>
#include <string>

struct ssl_ctx_st;
struct ssl_st;

class TlsContext {
public:
    // None, with a message naming the file, when the certificate or the key cannot be used.
    static std::unique_ptr<TlsContext> FromFiles(const std::string& certificateChain, const std::string& privateKey);
    ~TlsContext();
    TlsContext(const TlsContext&) = delete;
    TlsContext& operator=(const TlsContext&) = delete;

    // A server-side session on fd, its handshake not yet begun; none when out of memory.
    ssl_st* NewSession(int fd) const;

private:
    explicit TlsContext(ssl_ctx_st* context) : context_(context) {}
    ssl_ctx_st* context_;
};
