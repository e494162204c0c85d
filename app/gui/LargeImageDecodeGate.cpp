/*
 * Makes large decodes take turns through a single-permit semaphore shared by the whole process.
 */
#include "LargeImageDecodeGate.h"

#include <QSemaphore>

namespace {
QSemaphore& gate()
{
    static QSemaphore semaphore(1);
    return semaphore;
}
} // namespace

LargeImageDecodeGate::LargeImageDecodeGate(QSize const& size)
{
    if (isLarge(size)) {
        gate().acquire();
        held = true;
    }
}

LargeImageDecodeGate::~LargeImageDecodeGate()
{
    if (held)
        gate().release();
}

bool LargeImageDecodeGate::isLarge(QSize const& size)
{
    // Multiplied in 64 bits: 50000x50000 is 2.5 billion pixels, too many for an int.
    return qint64(size.width()) * qint64(size.height()) > LARGE_PICTURE_PIXELS;
}
