#pragma once

#include <vector>

#include "platform/win/Wnd.h"

// Objects are found through their windows, so that no list of them can outlive one.

/// The object of a window; null when it has none of that class.
template <class Class>
Class* ObjectOf(CWindow window) {
    return dynamic_cast<Class*>(CWnd::FromHandle(window.Handle()));
}

/// The nearest one among the parents, and beyond them the owners of popups.
template <class Class>
Class* FindAncestor(CWindow window) {
    for (window = window.Parent(); window.HasWindow(); window = window.Parent()) {
        if (Class* object = ObjectOf<Class>(window))
            return object;
    }
    return nullptr;
}

/// From the top of the Z order down.
template <class Class>
std::vector<Class*> FindChildren(CWindow parent) {
    std::vector<Class*> objects;
    for (const CWindow child : parent.Children()) {
        if (Class* object = ObjectOf<Class>(child))
            objects.push_back(object);
    }
    return objects;
}
