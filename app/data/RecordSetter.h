#pragma once

// The one rule of the records' value setters: a different value is stored, then its own change signal and the
// record's saveRequest are emitted, in this order; the same value again changes and emits nothing.
namespace RecordSetter {
template <class Record, class T> void assign(Record* record, T& field, T const& value, void (Record::*changed)())
{
    if (field == value)
        return;
    field = value;
    emit(record->*changed)();
    emit record->saveRequest();
}
} // namespace RecordSetter
