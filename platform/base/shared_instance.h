#pragma once

#include <memory>
#include <utility>

namespace platform {

// One process-wide service that tests and the headless runner can put another in place of:
// the built-in one is made on first use and can be let go when the run ends. Service is what
// callers see; BuiltIn is the kind made when nothing replaces it.
template <class Service, class BuiltIn = Service> class SharedInstance {
public:
    using Make = std::unique_ptr<BuiltIn> (*)();
    explicit SharedInstance(Make make) : make_(make) {}

    // The replacement while one is in place, else the built-in one.
    Service& get() { return replacement_ ? *replacement_ : builtIn(); }
    // The one get() would give, if it is there already: nullptr where the built-in one was
    // never made.
    Service* ifMade() { return replacement_ ? replacement_ : builtIn_.get(); }
    BuiltIn& builtIn() {
        if (!builtIn_) builtIn_ = make_();
        return *builtIn_;
    }
    // nullptr puts the built-in one back. The caller keeps ownership of the replacement.
    void replace(Service* replacement) { replacement_ = replacement; }
    // Lets the built-in one go (closing what it holds); the next get() makes a new one.
    void release() { builtIn_.reset(); }

private:
    Make make_;
    std::unique_ptr<BuiltIn> builtIn_;
    Service* replacement_ = nullptr;
};

} // namespace platform
