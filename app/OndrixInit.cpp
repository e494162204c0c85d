/*
 * Registers the meta types and starts the image library once per process; call_once makes a
 * concurrent caller wait until the first call has finished, and later calls do nothing.
 */
#include "OndrixInit.h"

#include "Status.h"

#include <Magick++.h>

#include <QMetaType>
#include <QVector>

#if __has_include("data/FileData.h")
#include "data/FileData.h"
#define ONDRIX_HAS_FILEDATA 1
#endif

#include <memory>
#include <mutex>

void OndrixInit::initialize()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qRegisterMetaType<Status>("Status");
        qRegisterMetaType<QVector<QVector<int>>>("QVector<QVector<int>>");
#ifdef ONDRIX_HAS_FILEDATA
        qRegisterMetaType<std::shared_ptr<FileData>>("std::shared_ptr<FileData>");
#endif
        Magick::InitializeMagick(nullptr);
    });
}
