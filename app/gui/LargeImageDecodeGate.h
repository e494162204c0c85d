#pragma once

#include <QSize>

// Lets at most one full decode of a very large picture run at a time. Readers that cannot
// scale while decoding (TIFF) hold the whole picture in memory; several of those at once on the
// thumbnail pool would exhaust it.
class LargeImageDecodeGate
{
public:
    static constexpr qint64 LARGE_PICTURE_PIXELS = 50 * 1000 * 1000;

    // Takes the gate for a full decode of a picture of the given size; pictures up to
    // LARGE_PICTURE_PIXELS pass without waiting.
    explicit LargeImageDecodeGate(QSize const& size);
    ~LargeImageDecodeGate();

    LargeImageDecodeGate(LargeImageDecodeGate const&) = delete;
    LargeImageDecodeGate& operator=(LargeImageDecodeGate const&) = delete;

    static bool isLarge(QSize const& size);

    bool holdsGate() const { return held; }

private:
    bool held = false;
};
