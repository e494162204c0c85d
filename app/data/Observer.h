#pragma once

#include <memory>

// How an editor, form, tool or command receives the record it works on.
template <typename T> class Observer
{
public:
    virtual ~Observer() = default;
    virtual void setModel(std::shared_ptr<T> const& model) = 0;
};
