#pragma once

// Building blocks of documents that try to exhaust a reader, for the project file's tests and benchmark.
// Header-only, so the benchmarks can use it without the test library.
#include <QByteArray>

namespace HostileDocuments {

// piece, count times over.
inline QByteArray repeated(QByteArray const& piece, int count)
{
    QByteArray result;
    result.reserve(piece.size() * count);
    for (int i = 0; i < count; ++i)
        result += piece;
    return result;
}

// levels elements, each inside the one before.
inline QByteArray nested(int levels, QByteArray const& tag = "x")
{
    return repeated("<" + tag + ">", levels) + repeated("</" + tag + ">", levels);
}

// " a0=\"\" a1=\"\" ...": count empty attributes.
inline QByteArray attributes(int count)
{
    QByteArray result;
    for (int i = 0; i < count; ++i)
        result += " a" + QByteArray::number(i) + "=\"\"";
    return result;
}

} // namespace HostileDocuments
