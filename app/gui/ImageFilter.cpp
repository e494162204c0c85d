/*
 * Holds just the constructor, which hands the parent to QObject.
 */
#include "ImageFilter.h"

ImageFilter::ImageFilter(QObject* parent) : QObject(parent) {}
