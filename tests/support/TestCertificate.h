#pragma once
// A certificate authority of the test's own and a server certificate it signed, written as PEM
// files into a folder: ca.pem (to trust), cert.pem and key.pem (for the server). Valid for a
// day, for the names given (IP addresses and host names, as subject alternative names).
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class TestCertificate {
public:
    // Files go into `folder`, which must exist; check ok().
    TestCertificate(const std::filesystem::path& folder, const std::vector<std::string>& names = {"127.0.0.1", "localhost"});

    bool ok() const { return ok_; }
    std::string caFile() const { return (folder_ / "ca.pem").string(); }
    std::string certificateFile() const { return (folder_ / "cert.pem").string(); }
    std::string keyFile() const { return (folder_ / "key.pem").string(); }

private:
    std::filesystem::path folder_;
    bool ok_ = false;
};

}  // namespace testing_support
