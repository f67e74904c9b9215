/*
 * Encodes a Canvas into file bytes in two formats without any image library. EncodeBmp writes a
 * 54-byte header, then the rows bottom up in blue-green-red order, each row padded to a multiple
 * of four bytes. EncodePng writes top-down RGB rows, each behind a zero filter byte, and wraps
 * them in uncompressed deflate blocks inside a zlib stream. That stream goes into an IDAT chunk
 * between IHDR and IEND, and PutChunk adds each chunk's length and CRC. PNG fields are big-endian
 * and BMP fields little-endian.
 */
#include "assets/image_files.h"

#include <algorithm>

// Little-endian, as the BMP fields and the deflate block lengths need; any bits above the low 16
// are dropped.
static void PutU16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

static void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

static void PutU32BigEndian(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back((v >> 24) & 0xFF);
    out.push_back((v >> 16) & 0xFF);
    out.push_back((v >> 8) & 0xFF);
    out.push_back(v & 0xFF);
}

std::vector<uint8_t> EncodeBmp(const Canvas& canvas)
{
    // Each BMP row is padded to a multiple of 4 bytes: a width of 27 gives 81 bytes, rounded up to
    // 84.
    const uint32_t rowBytes = (canvas.width * 3 + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * canvas.height;
    std::vector<uint8_t> out;
    out.reserve(54 + imageBytes);
    out.push_back('B');
    out.push_back('M');
    // The file size is the 14-byte file header plus the 40-byte info header, then the padded pixel
    // rows.
    PutU32(out, 54 + imageBytes);
    PutU32(out, 0);
    PutU32(out, 54);
    PutU32(out, 40); // BITMAPINFOHEADER
    PutU32(out, canvas.width);
    PutU32(out, canvas.height); // positive: rows stored bottom up
    PutU16(out, 1);
    PutU16(out, 24);
    PutU32(out, 0); // no compression
    PutU32(out, imageBytes);
    PutU32(out, 2835); // 72 dpi
    PutU32(out, 2835);
    PutU32(out, 0);
    PutU32(out, 0);
    for (int y = canvas.height - 1; y >= 0; --y) {
        size_t start = out.size();
        for (int x = 0; x < canvas.width; ++x) {
            Rgb c = canvas.pixels[static_cast<size_t>(y) * canvas.width + x];
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        while (out.size() - start < rowBytes)
            out.push_back(0);
    }
    return out;
}

// This is the standard CRC-32 that PNG chunks carry. The 256-entry table is built on the first
// call and kept in statics, and the crc argument lets one checksum continue over several buffers.
static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0)
{
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        ready = true;
    }
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

static void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    PutU32BigEndian(out, static_cast<uint32_t>(data.size()));
    size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the type and data but not the length field, which is why the offset is kept
    // in typeAt.
    PutU32BigEndian(out, Crc32(out.data() + typeAt, out.size() - typeAt));
}

std::vector<uint8_t> EncodePng(const Canvas& canvas)
{
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(canvas.height) * (canvas.width * 3 + 1));
    for (int y = 0; y < canvas.height; ++y) {
        raw.push_back(0); // filter: none
        for (int x = 0; x < canvas.width; ++x) {
            Rgb c = canvas.pixels[static_cast<size_t>(y) * canvas.width + x];
            raw.push_back(c.r);
            raw.push_back(c.g);
            raw.push_back(c.b);
        }
    }
    // zlib stream of stored deflate blocks.
    std::vector<uint8_t> z{0x78, 0x01};
    size_t pos = 0;
    do {
        // A stored block holds at most 65535 bytes, and only the last one has its final flag set.
        // Empty pixel data still gets one empty final block, because the do-while body runs once.
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        z.push_back(pos + n == raw.size() ? 1 : 0);
        PutU16(z, static_cast<uint32_t>(n));
        PutU16(z, static_cast<uint32_t>(~n & 0xFFFF));
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
    } while (pos < raw.size());
    // Adler-32 of the uncompressed data, which a zlib stream must end with.
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    PutU32BigEndian(z, (b << 16) | a);

    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutU32BigEndian(header, canvas.width);
    PutU32BigEndian(header, canvas.height);
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", z);
    PutChunk(out, "IEND", {});
    return out;
}
