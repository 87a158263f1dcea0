#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

// A growable array of plain values whose storage is set aside once and kept when it is
// cleared, and whose pages can be touched ahead of use (warm), a slice at a time: a page the
// process has never written can cost tens of microseconds to touch. Past its capacity it
// grows as a vector does.
template <class T> class KeptArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    KeptArray() = default;
    explicit KeptArray(std::size_t capacity)
        : data_(new T[capacity]), capacity_(capacity) {} // left unwritten on purpose
    KeptArray(const KeptArray&) = delete;
    KeptArray& operator=(const KeptArray&) = delete;

    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }
    T* data() { return data_.get(); }
    const T* data() const { return data_.get(); }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    const T& front() const { return data_[0]; }
    const T& back() const { return data_[size_ - 1]; }

    void clear() { size_ = 0; }
    // Gives the storage back to the system; reserve() sets it aside again, unwritten.
    void release() {
        data_.reset();
        size_ = capacity_ = warmed_ = 0;
    }
    void reserve(std::size_t capacity) {
        if (capacity <= capacity_) return;
        release();
        data_.reset(new T[capacity]); // left unwritten on purpose
        capacity_ = capacity;
    }
    void push_back(const T& v) {
        if (size_ == capacity_) grow();
        data_[size_++] = v;
    }
    // Drops the first n values.
    void dropFront(std::size_t n) {
        std::memmove(data_.get(), data_.get() + n, (size_ - n) * sizeof(T));
        size_ -= n;
    }
    // The same values as other (within the capacity when they fit).
    void assign(const KeptArray& other) {
        size_ = 0;
        while (capacity_ < other.size_) grow();
        std::memcpy(data_.get(), other.data_.get(), other.size_ * sizeof(T));
        size_ = other.size_;
        warmed_ = std::max(warmed_, size_);
    }

    // Writes zero bytes to up to `bytes` more of the first `upTo` values' storage beyond what
    // was warmed (never below size()); true once all of it is.
    bool warm(std::size_t bytes, std::size_t upTo = SIZE_MAX) {
        warmed_ = std::max(warmed_, size_);
        const std::size_t end = std::max(warmed_, std::min(upTo, capacity_));
        const std::size_t n = std::min(end - warmed_, std::max<std::size_t>(bytes / sizeof(T), 1));
        std::memset(static_cast<void*>(data_.get() + warmed_), 0, n * sizeof(T));
        warmed_ += n;
        return warmed_ == end;
    }
    bool warmed(std::size_t upTo = SIZE_MAX) const {
        return std::max(warmed_, size_) >= std::min(upTo, capacity_);
    }
    // The first n values were written through data(), for a table that does not count its
    // entries by size().
    void noteWritten(std::size_t n) { warmed_ = std::max(warmed_, n); }

private:
    void grow() {
        const std::size_t more = std::max<std::size_t>(2 * capacity_, 16);
        std::unique_ptr<T[]> bigger(new T[more]);
        if (size_) std::memcpy(bigger.get(), data_.get(), size_ * sizeof(T));
        data_ = std::move(bigger);
        capacity_ = more;
        warmed_ = size_;
    }

    std::unique_ptr<T[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::size_t warmed_ = 0;
};
