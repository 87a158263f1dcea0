#pragma once

#include <memory>

namespace platform {

class Node;

// A reference to a node owned by the tree. It reads as empty from the moment the node is
// removed, so a screen's members never dangle.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
    Ref(const Ref<U>& other) : node_(other.rawUnchecked()), alive_(other.token()) {}

    T* get() const { return alive_.expired() ? nullptr : node_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        node_ = nullptr;
        alive_.reset();
    }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

    // For Node and conversions only.
    Ref(T* node, std::weak_ptr<void> alive) : node_(node), alive_(std::move(alive)) {}
    T* rawUnchecked() const { return node_; }
    const std::weak_ptr<void>& token() const { return alive_; }

private:
    T* node_ = nullptr;
    std::weak_ptr<void> alive_;
};

} // namespace platform
