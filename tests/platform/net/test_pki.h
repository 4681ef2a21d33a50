#pragma once
// Certificates made at test time: a CA and server certificates it signs, so the loopback HTTPS
// server is trusted only by downloaders pointed at this CA's file. Nothing is kept on disk
// beyond the test's temporary directory.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace velmora::test {

struct X509Free {
  void operator()(X509* x) const { X509_free(x); }
};
struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};

struct Identity {
  std::unique_ptr<EVP_PKEY, KeyFree> key;
  std::unique_ptr<X509, X509Free> cert;
};

class TestCa {
 public:
  explicit TestCa(const std::string& name);
  // A server certificate for the given subject alternative names ("DNS:localhost,IP:127.0.0.1").
  Identity issue(const std::string& commonName, const std::string& altNames);
  // Writes the CA certificate as PEM and returns the file's path.
  std::filesystem::path writePem(const std::filesystem::path& dir) const;

 private:
  Identity ca_;
  std::string name_;
  long serial_ = 1;
};

}  // namespace velmora::test
