/*
 * Walks a fixed list through the COM enumeration protocol: Next, Skip and Reset move one shared
 * position, and Clone starts a second enumerator from it.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "platform/ole/Com.h"

/// An IEnum interface over a snapshot. `HandOut` makes the caller's copy of an item, with its own references.
template <class Interface, class Item, class Element, Element (*HandOut)(const Item&)>
class CEnumerator final : public CComObject<Interface> {
public:
    explicit CEnumerator(std::vector<Item> items, std::size_t position = 0)
        : m_items(std::move(items)), m_position(position) {}

    STDMETHODIMP Next(ULONG count, Element* elements, ULONG* fetched) override {
        if (!elements)
            return E_POINTER;
        ULONG done = 0;
        // With two items left, a request for three fills two elements, sets the count to 2 and
        // returns S_FALSE; the third element stays untouched.
        for (; done < count && m_position < m_items.size(); ++done)
            elements[done] = HandOut(m_items[m_position++]);
        if (fetched)
            *fetched = done;
        return done == count ? S_OK : S_FALSE;
    }

    STDMETHODIMP Skip(ULONG count) override {
        // Clamped to what is left, so skipping too far stops at the end.
        const std::size_t skipped = std::min<std::size_t>(count, m_items.size() - m_position);
        m_position += skipped;
        return skipped == count ? S_OK : S_FALSE;
    }

    STDMETHODIMP Reset() override {
        m_position = 0;
        return S_OK;
    }

    STDMETHODIMP Clone(Interface** copy) override {
        // The copy gets its own items and position, so either enumerator advances without moving
        // the other.
        return ComBoundary([&] { ReturnInterface(MakeCom<CEnumerator>(m_items, m_position), copy); });
    }

private:
    std::vector<Item> m_items;
    // Index of the next item, at most m_items.size(); the unsigned subtraction in Skip would wrap
    // beyond that.
    std::size_t m_position;
};
