#pragma once
// Whether the device can reach the internet at all (by carrier data or by a local network). Asked
// once per frame, so it answers from what the platform already knows and never blocks.
namespace bramblewick {

class IInternetReachability {
public:
    virtual ~IInternetReachability() = default;
    virtual bool IsInternetReachable() const = 0;
};

}  // namespace bramblewick
