#pragma once
// Write access to one flag of a bit set through set[i]: reading goes through the set's const indexer,
// writing through its Set(index, value), so each set keeps its own storage and index check.
#include <utility>

template <class BitSet>
class BitReference {
public:
    BitReference(BitSet& set, int index) : _set(set), _index(index) {}
    operator bool() const { return std::as_const(_set)[_index]; }
    BitReference& operator=(bool value) {
        _set.Set(_index, value);
        return *this;
    }

private:
    BitSet& _set;
    int _index;
};
