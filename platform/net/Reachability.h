#pragma once
// Whether the cloud can be reached at all, cheaply enough to ask every frame. We do not probe the
// servers: a configured route is what the phone platforms report too, and the requests themselves
// find out the rest (with their time-outs). Endpoints on loopback (IsLoopbackHost), such as local
// emulators, are always reachable.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bramblewick {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class InternetReachability {
public:
    // endpointHosts: the hosts the game talks to (empty entries are ignored). recheckInterval bounds
    // how stale the answer may be; reading the route tables costs a few system calls.
    explicit InternetReachability(std::vector<std::string> endpointHosts,
                                  std::chrono::milliseconds recheckInterval = std::chrono::milliseconds(1000));

    NetworkReachability Get();
    bool IsReachable() { return Get() != NetworkReachability::NotReachable; }

    // The contents of /proc/net/route and /proc/net/ipv6_route: is there a usable default route
    // through an interface other than loopback?
    static bool Ipv4RouteTableHasDefault(std::string_view table);
    static bool Ipv6RouteTableHasDefault(std::string_view table);
    static NetworkReachability ReadSystemReachability();

private:
    std::vector<std::string> _endpointHosts;
    bool _allLoopback = false;
    std::chrono::milliseconds _recheckInterval;
    std::optional<std::chrono::steady_clock::time_point> _checkedAt;
    NetworkReachability _cached = NetworkReachability::NotReachable;
};

}  // namespace bramblewick
