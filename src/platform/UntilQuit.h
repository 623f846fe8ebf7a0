// The walk over an author's list while a level is entered: it stops at the
// next element once a termination signal has arrived, so that a level or a
// library of thousands of entries is left within moments of Ctrl+C or the
// desktop's SIGTERM rather than after the whole list.
//
//     for (Wave* wave : untilQuit(waves))
#pragma once

#include "platform/TerminationSignals.h"

#include <iterator>
#include <utility>

namespace platform {

template <typename Iterator>
class UntilQuitIterator {
public:
    explicit UntilQuitIterator(Iterator at) : at(std::move(at)) {}
    decltype(auto) operator*() const { return *at; }
    UntilQuitIterator& operator++()
    {
        ++at;
        return *this;
    }
    // The walk ends at the list's end or at a quit, whichever comes first.
    bool operator!=(const UntilQuitIterator& end) const { return at != end.at && !terminationRequested(); }

private:
    Iterator at;
};

template <typename List>
class UntilQuit {
public:
    explicit UntilQuit(List& list) : list(list) {}
    auto begin() const { return UntilQuitIterator<decltype(std::begin(list))>(std::begin(list)); }
    auto end() const { return UntilQuitIterator<decltype(std::end(list))>(std::end(list)); }

private:
    List& list;
};

template <typename List>
UntilQuit<List> untilQuit(List& list)
{
    return UntilQuit<List>(list);
}

} // namespace platform
