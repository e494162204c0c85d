#pragma once

#include "data/Enum.h"

#include <QComboBox>
#include <QCoreApplication>

// Combo boxes listing the constants of an enumeration: each item's text, with the constant's value as its data.
namespace EnumComboBox {
// The constants are built before any translator is installed; their texts are translated here, when shown.
template <typename T> void fill(QComboBox* box)
{
    for (T const* constant : Enum<T>::list())
        box->addItem(QCoreApplication::translate("QObject", constant->text().toUtf8().constData()), constant->value());
}

// The constant of the item at index; null when there is none.
template <typename T> T const* selected(QComboBox* box, int index)
{
    return Enum<T>::map().value(box->itemData(index, Qt::UserRole).toInt(), nullptr);
}

// Makes the item of that value current (none when no item has it).
inline void select(QComboBox* box, int value)
{
    box->setCurrentIndex(box->findData(value, Qt::UserRole, Qt::MatchExactly));
}
} // namespace EnumComboBox
