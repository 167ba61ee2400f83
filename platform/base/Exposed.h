#pragma once

#include <concepts>
#include <memory>
#include <utility>

template <class T>
class DispatchTable;
class CExposedDispatch;

/// Base of an object that has one owner but is also handed to automation clients.
///
/// The owner holds it in an Owned. When the owner lets go, the object is detached: references held by clients stay
/// valid, but their calls fail. A call under way keeps the object in memory until it returns.
///
/// A derived class T declares `static const DispatchTable<T>& Members();` and defines it in a Windows-only file.
class CExposed : public std::enable_shared_from_this<CExposed> {
public:
    CExposed() = default;
    CExposed(const CExposed&) = delete;
    CExposed& operator=(const CExposed&) = delete;
    virtual ~CExposed() = default;

    bool IsDetached() const { return m_detached; }

protected:
    /// Called once, when the owner lets go. The object must forget its owner here, since it may outlive it.
    virtual void OnDetach() {}

private:
    template <class T>
    friend class Owned;
    friend class CExposedDispatch;

    void Detach() {
        m_detached = true;
        OnDetach();
    }

    bool m_detached = false;
    CExposedDispatch* m_dispatch = nullptr;  ///< Its COM identity, while any client holds one.
};

/// The owner's handle of an exposed object; used like std::unique_ptr.
template <class T>
class Owned {
public:
    Owned() = default;
    explicit Owned(std::shared_ptr<T> object) : m_object(std::move(object)) {}
    Owned(Owned&&) noexcept = default;
    Owned& operator=(Owned other) noexcept {
        m_object.swap(other.m_object);
        return *this;
    }
    ~Owned() {
        if (m_object)
            m_object->CExposed::Detach();
    }

    T* get() const { return static_cast<T*>(m_object.get()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return m_object != nullptr; }

private:
    std::shared_ptr<CExposed> m_object;
};

template <std::derived_from<CExposed> T, class... Arguments>
Owned<T> MakeOwned(Arguments&&... arguments) {
    return Owned<T>(std::make_shared<T>(std::forward<Arguments>(arguments)...));
}

/// Keeps an object in memory across an event or a message loop, where a client may have it deleted. Ask IsDetached
/// afterwards.
template <std::derived_from<CExposed> T>
[[nodiscard]] std::shared_ptr<T> KeepAlive(T& object) {
    return std::static_pointer_cast<T>(object.shared_from_this());
}
