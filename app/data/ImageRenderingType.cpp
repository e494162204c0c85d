#include "ImageRenderingType.h"

#include <QObject>

// Built at library load, before any translator is installed, so the texts keep their source wording.
const ImageRenderingType ImageRenderingType::SINGLE_IMAGE(0, QStringLiteral("SINGLE_IMAGE"),
                                                          QObject::tr("Single Image"));
const ImageRenderingType ImageRenderingType::COLOR_ANAGLYPH(1, QStringLiteral("COLOR_ANAGLYPH"),
                                                            QObject::tr("Color Anaglyph"));
const ImageRenderingType ImageRenderingType::GRAYSCALE_ANAGLYPH(2, QStringLiteral("GRAYSCALE_ANAGLYPH"),
                                                                QObject::tr("Grayscale Anaglyph"));
