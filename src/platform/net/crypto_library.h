#pragma once
// OpenSSL's libcrypto, opened the first time a digest is asked for. Most runs never verify a
// package, and linking the library would make every start pay for loading and initialising it.
//
// The rule easy to break: the entry points are looked up once; a library that cannot be opened
// (or lacks one of them) makes every call to `cryptoLibrary` throw, so that digests fail closed.
#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace velmora {

struct CryptoLibrary {
  decltype(&EVP_MD_CTX_new) mdCtxNew;
  decltype(&EVP_MD_CTX_free) mdCtxFree;
  decltype(&EVP_sha256) sha256;
  decltype(&EVP_DigestInit_ex) digestInit;
  decltype(&EVP_DigestUpdate) digestUpdate;
  decltype(&EVP_DigestFinal_ex) digestFinal;
  decltype(&EVP_Digest) digest;
  decltype(&CRYPTO_memcmp) memcmp;
};

// The loaded library; throws std::runtime_error naming the library when it cannot be used.
const CryptoLibrary& cryptoLibrary();

}  // namespace velmora
