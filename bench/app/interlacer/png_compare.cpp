// Compares two 8-bit RGB PNG files row by row through libpng's own reader, holding one row of each:
// prints their sizes, how many channel values differ, by how much at most, and whether libpng read
// both files without a warning (checksums included).
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
// One open file with its libpng state and warning count. libpng keeps the address of this struct
// from open() on, so it must not be moved or copied afterwards.
struct Reader
{
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    int warnings = 0;
};

void warn(png_structp png, png_const_charp message)
{
    // The pointer given to png_create_read_struct comes back here, so each warning is counted for
    // the file it belongs to.
    auto* reader = static_cast<Reader*>(png_get_error_ptr(png));
    ++reader->warnings;
    std::fprintf(stderr, "libpng warning: %s\n", message);
}

bool open(Reader& r, const char* path)
{
    r.file = std::fopen(path, "rb");
    if (!r.file)
        return false;
    // With no error handler given, libpng prints the error and jumps to the last setjmp point.
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, nullptr, warn);
    r.info = png_create_info_struct(r.png);
    // Yields 0 when set and non-zero when libpng jumps back after an error, so it must stand
    // before the reading calls.
    if (setjmp(png_jmpbuf(r.png)))
        return false;
    png_init_io(r.png, r.file);
    png_read_info(r.png, r.info);
    // compareRows relies on these checks: a row is then exactly three bytes per pixel and arrives
    // whole in a single pass.
    return png_get_bit_depth(r.png, r.info) == 8 && png_get_color_type(r.png, r.info) == PNG_COLOR_TYPE_RGB &&
           png_get_interlace_type(r.png, r.info) == PNG_INTERLACE_NONE;
}
struct Totals
{
    unsigned long long differing = 0;
    unsigned long long differingPixels = 0;
    int largest = 0;
};

bool compareRows(Reader& a, Reader& b, png_uint_32 width, png_uint_32 height, Totals* totals)
{
    // Made before setjmp, so a jump back skips neither constructor and both rows are freed on
    // return. The cast makes the product 64 bits wide on 64-bit systems.
    std::vector<png_byte> rowA(size_t(width) * 3);
    std::vector<png_byte> rowB(size_t(width) * 3);
    // The jump points set in open() ended with that function, so both readers need new ones here.
    if (setjmp(png_jmpbuf(a.png)) || setjmp(png_jmpbuf(b.png)))
        return false;
    for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(a.png, rowA.data(), nullptr);
        png_read_row(b.png, rowB.data(), nullptr);
        for (png_uint_32 x = 0; x < width; ++x) {
            bool pixel = false;
            for (int c = 0; c < 3; ++c) {
                // Pixels (10, 20, 30) and (10, 22, 27) add 2 to differing and 1 to
                // differingPixels, and raise largest to 3 if it was lower.
                const int d = std::abs(int(rowA[3 * x + c]) - int(rowB[3 * x + c]));
                if (d > 0) {
                    ++totals->differing;
                    pixel = true;
                    if (d > totals->largest)
                        totals->largest = d;
                }
            }
            totals->differingPixels += pixel;
        }
    }
    // Reads on to the end of the file, so warnings about chunks after the picture data are counted
    // as well.
    png_read_end(a.png, nullptr);
    png_read_end(b.png, nullptr);
    return true;
}
} // namespace

// Returns 0 once all rows are compared, even if values differ, 1 for different sizes, and 2 for
// wrong usage or a file that cannot be read.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: png_compare A.png B.png\n");
        return 2;
    }
    Reader a;
    Reader b;
    if (!open(a, argv[1]) || !open(b, argv[2])) {
        std::fprintf(stderr, "not an 8-bit RGB PNG that libpng reads\n");
        return 2;
    }
    const png_uint_32 width = png_get_image_width(a.png, a.info);
    const png_uint_32 height = png_get_image_height(a.png, a.info);
    std::printf("size_a %ux%u\nsize_b %ux%u\n", width, height, png_get_image_width(b.png, b.info),
                png_get_image_height(b.png, b.info));
    if (width != png_get_image_width(b.png, b.info) || height != png_get_image_height(b.png, b.info))
        return 1;
    Totals totals;
    if (!compareRows(a, b, width, height, &totals)) {
        std::fprintf(stderr, "libpng failed to read the rows\n");
        return 2;
    }
    const unsigned long long differing = totals.differing;
    const unsigned long long differingPixels = totals.differingPixels;
    const int largest = totals.largest;
    std::printf("channels_differing %llu\npixels_differing %llu\npixels %llu\nlargest_difference %d\n", differing,
                differingPixels, (unsigned long long)width * height, largest);
    // Printed after the rows are read, since warnings can still come up to the end of each file.
    std::printf("libpng_warnings %d\n", a.warnings + b.warnings);
    return 0;
}
