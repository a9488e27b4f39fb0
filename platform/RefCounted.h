// RefCounted: the reference counting every object of the platform layer
// shares. An object starts with one reference (its creator's) and deletes
// itself when Release drops the last one.
#pragma once

#include "platform/WinTypes.h"

template <class Interface>
class RefCounted : public Interface
{
public:
    ULONG AddRef() override { return ++references; }
    ULONG Release() override
    {
        ULONG left = --references;
        if (left == 0)
            delete this;
        return left;
    }
    ULONG referenceCount() const { return references; }

protected:
    ULONG references = 1;
};
