// Writes a Windows icon file that holds PNG pictures as they are, one image per picture, in the
// order given. Windows and Wine read PNG images in icons at every size, so the program's
// MAINICON is made from the same pictures as the icon theme's, without decoding anything. Run
// by the build, on the build machine.
//   ico OUTPUT PICTURE...

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

struct Picture {
    Bytes data;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

std::uint32_t BigEndian32(const Bytes& bytes, std::size_t at)
{
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16
        | std::uint32_t(bytes[at + 2]) << 8 | std::uint32_t(bytes[at + 3]);
}

void PutLittleEndian(Bytes& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A PNG file's size, from its header chunk, which the format puts first.
bool ReadPicture(const char* path, Picture& picture)
{
    std::ifstream in(path, std::ios::binary);
    picture.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    static constexpr std::array<unsigned char, 8> signature { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    const Bytes& data = picture.data;
    if (data.size() < 33 || !std::equal(signature.begin(), signature.end(), data.begin())
        || std::string(data.begin() + 12, data.begin() + 16) != "IHDR") {
        std::fprintf(stderr, "ico: %s is not a PNG picture\n", path);
        return false;
    }
    picture.width = BigEndian32(data, 16);
    picture.height = BigEndian32(data, 20);
    if (picture.width == 0 || picture.width > 256 || picture.height == 0 || picture.height > 256) {
        std::fprintf(stderr, "ico: %s is %u x %u; an icon's images are 1 to 256 px\n", path, picture.width,
                     picture.height);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: ico OUTPUT PICTURE...\n");
        return 2;
    }
    std::vector<Picture> pictures(argc - 2);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (!ReadPicture(argv[i + 2], pictures[i]))
            return 1;
    }
    // The icon directory: a 6-byte header, a 16-byte entry per image, then the images. A size of
    // 256 is written as 0.
    Bytes out;
    PutLittleEndian(out, 0, 2);
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, static_cast<std::uint32_t>(pictures.size()), 2);
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(pictures.size());
    for (const Picture& picture : pictures) {
        PutLittleEndian(out, picture.width & 0xFF, 1);
        PutLittleEndian(out, picture.height & 0xFF, 1);
        PutLittleEndian(out, 0, 1); // colours in a palette: none, the picture is true colour
        PutLittleEndian(out, 0, 1);
        PutLittleEndian(out, 1, 2); // planes
        PutLittleEndian(out, 32, 2); // bits per pixel
        PutLittleEndian(out, static_cast<std::uint32_t>(picture.data.size()), 4);
        PutLittleEndian(out, offset, 4);
        offset += static_cast<std::uint32_t>(picture.data.size());
    }
    for (const Picture& picture : pictures)
        out.insert(out.end(), picture.data.begin(), picture.data.end());
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return file.good() ? 0 : 1;
}
