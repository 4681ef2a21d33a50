// X.509 generation with the OpenSSL C API; every failure throws, since a half-made
// certificate would turn into a confusing TLS failure far from its cause.
#include "test_pki.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace velmora::test {
namespace {

// Turns the return codes of the OpenSSL calls into exceptions that name the failed step.
void require(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test PKI: ") + what);
}

std::unique_ptr<EVP_PKEY, KeyFree> newKey() {
  std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_EC_gen("P-256"));
  require(key != nullptr, "EVP_EC_gen");
  return key;
}

// The context gives OpenSSL both certificates, since values such as "hash" and "keyid:always" are
// worked out from their keys and extensions. The public key must therefore be set first, as
// newCert does.
void addExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  require(ext != nullptr, "X509V3_EXT_conf_nid");
  require(X509_add_ext(cert, ext, -1) == 1, "X509_add_ext");
  // X509_add_ext stores a copy, so the extension made here is still ours to free.
  X509_EXTENSION_free(ext);
}

std::unique_ptr<X509, X509Free> newCert(EVP_PKEY* key, const std::string& commonName, long serial) {
  std::unique_ptr<X509, X509Free> cert(X509_new());
  require(cert != nullptr, "X509_new");
  // Versions count from zero: 2 means X.509 v3, the version that allows extensions.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
  // Starting an hour in the past tolerates small clock differences; the certificate then lasts 24
  // hours from now.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
  require(X509_set_pubkey(cert.get(), key) == 1, "X509_set_pubkey");
  // This pointer belongs to the certificate, so it is edited in place and not freed.
  X509_NAME* subject = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
  return cert;
}

}  // namespace

TestCa::TestCa(const std::string& name) : name_(name) {
  ca_.key = newKey();
  ca_.cert = newCert(ca_.key.get(), name, serial_++);
  X509* cert = ca_.cert.get();
  // Issuer and subject are the same name, which together with signing by its own key makes this a
  // self-signed root.
  X509_set_issuer_name(cert, X509_get_subject_name(cert));
  addExtension(cert, cert, NID_basic_constraints, "critical,CA:TRUE");
  addExtension(cert, cert, NID_key_usage, "critical,keyCertSign,cRLSign");
  // Needed before issue() runs: "keyid:always" there copies this identifier from the CA
  // certificate.
  addExtension(cert, cert, NID_subject_key_identifier, "hash");
  require(X509_sign(cert, ca_.key.get(), EVP_sha256()) > 0, "X509_sign (CA)");
}

Identity TestCa::issue(const std::string& commonName, const std::string& altNames) {
  Identity id;
  id.key = newKey();
  // The CA took serial 1, so issued certificates count from 2 and no two from one CA share a
  // number.
  id.cert = newCert(id.key.get(), commonName, serial_++);
  X509* cert = id.cert.get();
  X509_set_issuer_name(cert, X509_get_subject_name(ca_.cert.get()));
  addExtension(cert, ca_.cert.get(), NID_basic_constraints, "critical,CA:FALSE");
  addExtension(cert, ca_.cert.get(), NID_key_usage, "critical,digitalSignature");
  addExtension(cert, ca_.cert.get(), NID_ext_key_usage, "serverAuth");
  addExtension(cert, ca_.cert.get(), NID_subject_alt_name, altNames);
  addExtension(cert, ca_.cert.get(), NID_authority_key_identifier, "keyid:always");
  // Signing comes last because the signature covers the names and extensions set above. X509_sign
  // returns the signature's length, hence the test for more than zero.
  require(X509_sign(cert, ca_.key.get(), EVP_sha256()) > 0, "X509_sign (server)");
  return id;
}

// Only the certificate is written, never the private key. The file is named after the CA, so two
// CAs sharing a directory need different names.
std::filesystem::path TestCa::writePem(const std::filesystem::path& dir) const {
  std::filesystem::path path = dir / (name_ + ".pem");
  FILE* f = std::fopen(path.c_str(), "wb");
  require(f != nullptr, "fopen");
  bool ok = PEM_write_X509(f, ca_.cert.get()) == 1;
  // fclose stands first so that the file is closed even when writing failed; its own result counts
  // too, as buffered data may fail only at that point.
  require(std::fclose(f) == 0 && ok, "PEM_write_X509");
  return path;
}

}  // namespace velmora::test
