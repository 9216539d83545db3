/*
 * Estimates whether the machine has a way out to the network without sending anything. Get answers
 * at once when every configured host is loopback; otherwise it returns a cached reading, renewed
 * once the recheck interval has passed. On Linux a reading scans the kernel's IPv4 and then IPv6
 * routing table for a usable default route. Such a route does not prove that a server answers.
 */
#include "platform/net/Reachability.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "platform/net/Endpoint.h"
#include "platform/files/RegularFile.h"

namespace bramblewick {

namespace {

constexpr unsigned long RTF_UP_FLAG = 0x0001;
constexpr unsigned long RTF_REJECT_FLAG = 0x0200;

// A routing table of a few thousand routes; a table that cannot be read counts as no route.
constexpr std::size_t MAX_ROUTE_TABLE_BYTES = 4u * 1024u * 1024u;

// Its callers are in the Linux branch only, so other builds would warn that it is unused.
[[maybe_unused]] std::string ReadWholeFile(const char* path) {
    try {
        return ReadRegularFile(path, MAX_ROUTE_TABLE_BYTES);
    } catch (const FileReadError&) {
        return {};
    }
}

bool ParseHex(const std::string& text, unsigned long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtoul(text.c_str(), &end, 16);
    // The whole text must be consumed: "0003" gives 3, while "00zz" stops at 'z' and fails.
    return end != nullptr && *end == '\0';
}

}  // namespace

InternetReachability::InternetReachability(std::vector<std::string> endpointHosts,
                                           std::chrono::milliseconds recheckInterval)
    : _recheckInterval(recheckInterval) {
    for (std::string& host : endpointHosts) {
        if (!host.empty()) _endpointHosts.push_back(std::move(host));
    }
    // all_of is true for an empty list, so without the first test having no hosts would count as
    // all loopback.
    _allLoopback = !_endpointHosts.empty() &&
                   std::all_of(_endpointHosts.begin(), _endpointHosts.end(), [](const std::string& host) {
                       return IsLoopbackHost(host);
                   });
}

NetworkReachability InternetReachability::Get() {
    if (_allLoopback) return NetworkReachability::ReachableViaLocalAreaNetwork;
    const auto now = std::chrono::steady_clock::now();
    // The first call has no check time and so always reads the system.
    if (!_checkedAt || now - *_checkedAt >= _recheckInterval) {
        _cached = ReadSystemReachability();
        _checkedAt = now;
    }
    return _cached;
}

bool InternetReachability::Ipv4RouteTableHasDefault(std::string_view table) {
    std::istringstream lines{std::string(table)};
    std::string line;
    std::getline(lines, line);  // column titles
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flagsText;
        if (!(fields >> iface >> destination >> gateway >> flagsText)) continue;
        unsigned long flags = 0;
        if (iface == "lo" || destination != "00000000" || !ParseHex(flagsText, flags)) continue;
        // Flags 0003 have the up bit and not the reject bit, so the route counts; 0201 has both
        // and is passed over.
        if ((flags & RTF_UP_FLAG) != 0 && (flags & RTF_REJECT_FLAG) == 0) return true;
    }
    return false;
}

bool InternetReachability::Ipv6RouteTableHasDefault(std::string_view table) {
    std::istringstream lines{std::string(table)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string destination, prefixLength, source, sourceLength, nextHop, metric, refCount, use, flagsText, iface;
        if (!(fields >> destination >> prefixLength >> source >> sourceLength >> nextHop >> metric >> refCount >> use >>
              flagsText >> iface)) {
            continue;
        }
        unsigned long flags = 0;
        // The prefix length matters as well as the zeros, since a narrower route such as ::/8 also
        // has an all-zero destination. This table has no title line, so scanning starts at the
        // first line.
        if (iface == "lo" || prefixLength != "00" || destination != std::string(32, '0') ||
            !ParseHex(flagsText, flags)) {
            continue;
        }
        if ((flags & RTF_UP_FLAG) != 0 && (flags & RTF_REJECT_FLAG) == 0) return true;
    }
    return false;
}

NetworkReachability InternetReachability::ReadSystemReachability() {
#if defined(__linux__)
    // The IPv6 table is read only when the IPv4 one shows no default route.
    const bool routed = Ipv4RouteTableHasDefault(ReadWholeFile("/proc/net/route")) ||
                        Ipv6RouteTableHasDefault(ReadWholeFile("/proc/net/ipv6_route"));
    return routed ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
#else
    // Without a cheap route query, let the requests and their time-outs decide.
    return NetworkReachability::ReachableViaLocalAreaNetwork;
#endif
}

}  // namespace bramblewick
