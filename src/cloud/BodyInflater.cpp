/*
 * Turns a request body into plain bytes in memory, using zlib for gzip and deflate. The output
 * buffer is sized from the limit before unpacking, and the number of bytes produced together with
 * zlib's last status decides the result.
 */
#include "cloud/BodyInflater.h"

#include <strings.h>
#include <zlib.h>

namespace cloud {

BodyInflater::Result BodyInflater::Inflate(const std::string& encoding, std::string_view packed, size_t limit,
                                           std::string& out) {
    out.clear();
    if (encoding.empty() || strcasecmp(encoding.c_str(), "identity") == 0) {
        if (packed.size() > limit) return Result::tooLarge;
        out.assign(packed);
        return Result::ok;
    }
    // Adding 16 makes zlib expect a gzip wrapper; MAX_WBITS alone expects the zlib wrapper.
    int windowBits = 0;
    if (strcasecmp(encoding.c_str(), "gzip") == 0)
        windowBits = 16 + MAX_WBITS;
    else if (strcasecmp(encoding.c_str(), "deflate") == 0)
        windowBits = MAX_WBITS;
    else
        return Result::unknownEncoding;
    z_stream z{};
    if (inflateInit2(&z, windowBits) != Z_OK) return Result::damaged;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    // One byte of room past the limit tells a body of exactly the limit from a larger one.
    out.resize(limit + 1);
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    int status = Z_OK;
    // A body cut short runs out of input with the status still Z_OK, which ends as damaged.
    while (status == Z_OK && z.avail_out > 0 && z.avail_in > 0)
        status = inflate(&z, Z_NO_FLUSH);
    const size_t produced = out.size() - z.avail_out;
    inflateEnd(&z);
    // After a failure `out` may hold partly unpacked bytes, so use it only on ok.
    out.resize(produced);
    if (produced > limit) return Result::tooLarge;
    return status == Z_STREAM_END ? Result::ok : Result::damaged;
}

} // namespace cloud
