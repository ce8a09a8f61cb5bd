/*
 * Signs messages with HMAC-SHA256 and makes random tokens through OpenSSL. Sign yields the raw
 * digest, which Sha256Hex writes out whole and Sha256Number cuts to its first 8 bytes; Hex serves
 * both signatures and random bytes.
 */
#include "cloud/Hmac.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace cloud {

namespace {
using Digest = std::vector<unsigned char>;

Digest Sign(std::string_view key, std::string_view message) {
    Digest digest(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest.data(), &length);
    // The buffer fits OpenSSL's largest digest; without the cut to SHA-256's 32 bytes, Sha256Hex
    // would write the unused tail too.
    digest.resize(length);
    return digest;
}

std::string Hex(const unsigned char* bytes, size_t count) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        // The high half comes first: 0xA7 becomes "a7".
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}
} // namespace

std::string Hmac::Sha256Hex(std::string_view key, std::string_view message) {
    const Digest digest = Sign(key, message);
    return Hex(digest.data(), digest.size());
}

uint64_t Hmac::Sha256Number(std::string_view key, std::string_view message) {
    const Digest digest = Sign(key, message);
    uint64_t number = 0;
    // The first byte ends up highest whatever the machine's byte order: 0x01 then 0x02 gives
    // 0x0102 after two rounds.
    for (size_t i = 0; i < 8; ++i)
        number = (number << 8) | digest[i];
    return number;
}

bool Hmac::Same(std::string_view a, std::string_view b) {
    // Equal sizes are checked first because CRYPTO_memcmp reads a.size() bytes from both texts.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Hmac::RandomHex(size_t bytes) {
    std::vector<unsigned char> random(bytes);
    // Without the system's random source no token could be trusted: stop rather than hand out guessable ones.
    if (RAND_bytes(random.data(), static_cast<int>(bytes)) != 1)
        throw std::runtime_error("the system's random source failed");
    return Hex(random.data(), random.size());
}

} // namespace cloud
