#include "platform/net/crypto_library.h"

#include <dlfcn.h>

#include <openssl/opensslv.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace velmora {

namespace {

#define VELMORA_STRINGIFY_(x) #x
#define VELMORA_STRINGIFY(x) VELMORA_STRINGIFY_(x)
// The soname the headers belong to, so that the functions found match the declarations used.
constexpr const char* kCryptoSoname = "libcrypto.so." VELMORA_STRINGIFY(OPENSSL_SHLIB_VERSION);

struct Opened {
  std::optional<CryptoLibrary> library;
  std::string problem;
};

template <typename Function>
bool find(void* handle, const char* name, Function& out) {
  out = reinterpret_cast<Function>(dlsym(handle, name));
  return out != nullptr;
}

Opened open() {
  Opened o;
  void* handle = dlopen(kCryptoSoname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    o.problem = std::string("cannot load ") + kCryptoSoname + (why ? std::string(": ") + why : "");
    return o;
  }
  CryptoLibrary c{};
  bool all = find(handle, "EVP_MD_CTX_new", c.mdCtxNew) && find(handle, "EVP_MD_CTX_free", c.mdCtxFree) &&
             find(handle, "EVP_sha256", c.sha256) && find(handle, "EVP_DigestInit_ex", c.digestInit) &&
             find(handle, "EVP_DigestUpdate", c.digestUpdate) &&
             find(handle, "EVP_DigestFinal_ex", c.digestFinal) && find(handle, "EVP_Digest", c.digest) &&
             find(handle, "CRYPTO_memcmp", c.memcmp);
  // The handle stays open for the life of the process: the functions are used until exit.
  if (!all) {
    o.problem = std::string(kCryptoSoname) + " lacks a digest function";
    return o;
  }
  o.library = c;
  return o;
}

}  // namespace

const CryptoLibrary& cryptoLibrary() {
  static const Opened opened = open();  // thread-safe, once
  if (!opened.library) throw std::runtime_error(opened.problem);
  return *opened.library;
}

}  // namespace velmora
