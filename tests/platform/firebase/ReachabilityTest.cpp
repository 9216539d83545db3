/*
 * Feeds fixed settings and strings to the network helpers and compares what they return; no
 * request is sent. The route parsers take the table as text, so their results do not depend on the
 * machine's own network. The last test reads one config twice, before and after emulator hosts are
 * set, to show how the same settings lead to different URLs.
 */
#include <gtest/gtest.h>

#include "platform/firebase/FirebaseConfig.h"
#include "platform/net/Reachability.h"
#include "platform/net/UrlEncoding.h"

namespace bramblewick {
namespace {

TEST(InternetReachability, EmulatorsOnLoopbackAreAlwaysReachable) {
    FirebaseConfig config;
    config._authEmulatorHost = "127.0.0.1:9099";
    config._storageEmulatorHost = "127.0.0.1:9199";
    config._storageBucket = "demo.appspot.com";
    InternetReachability reachability(config.EndpointHosts());
    EXPECT_EQ(reachability.Get(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST(InternetReachability, DefaultRouteDetection) {
    const char* header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    // A default route has an all-zero destination and mask. Flags 0003 combine up (1) and gateway
    // (2); the row named down has 0002, so the up bit is missing, and localOnly has a destination
    // of its own.
    const std::string routed = std::string(header) + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
    const std::string localOnly = std::string(header) + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
    const std::string down = std::string(header) + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n";
    EXPECT_TRUE(InternetReachability::Ipv4RouteTableHasDefault(routed));
    EXPECT_FALSE(InternetReachability::Ipv4RouteTableHasDefault(localOnly));
    EXPECT_FALSE(InternetReachability::Ipv4RouteTableHasDefault(down));
    EXPECT_FALSE(InternetReachability::Ipv4RouteTableHasDefault(""));

    const std::string zeros(32, '0');
    // The ninth field holds the flags: 00000003 is again up and gateway. In the row below,
    // 00200200 contains the reject bit 0200, so its zero destination alone must not count as a
    // default.
    const std::string v6Default = zeros + " 00 " + zeros + " 00 fd000000000000000000000000000001 00000400 00000002 "
                                                           "00000000 00000003     eth0\n";
    // The kernel's own "unreachable" default lives on loopback with the reject flag.
    const std::string v6Reject = zeros + " 00 " + zeros + " 00 " + zeros + " ffffffff 00000001 00000000 00200200       lo\n";
    EXPECT_TRUE(InternetReachability::Ipv6RouteTableHasDefault(v6Default));
    EXPECT_FALSE(InternetReachability::Ipv6RouteTableHasDefault(v6Reject));
}

TEST(UrlEncoding, ObjectNamesStayOnePathSegment) {
    EXPECT_EQ(UrlEncodeComponent("UserData/w@x.com.json"), "UserData%2Fw%40x.com.json");
    // A space becomes %20 and a real plus sign %2B, so the two stay distinct even for a reader
    // that takes + as a space.
    EXPECT_EQ(UrlEncodeComponent("a+b c&d=e?"), "a%2Bb%20c%26d%3De%3F");
    EXPECT_EQ(UrlDecodeComponent("UserData%2Fw%40x.com.json"), "UserData/w@x.com.json");
    // A percent sign without two hex digits after it is kept as it is.
    EXPECT_EQ(UrlDecodeComponent("50%"), "50%");
    // User part, port and the brackets of an IPv6 address are stripped; a URL without a host gives
    // an empty string.
    EXPECT_EQ(UrlHost("https://user@example.com:443/p?q"), "example.com");
    EXPECT_EQ(UrlHost("http://[::1]:9000/"), "::1");
    EXPECT_EQ(UrlHost("file:///etc/passwd"), "");
}

TEST(FirebaseConfig, UrlsForRealServicesAndEmulators) {
    FirebaseConfig config;
    config._apiKey = "k";
    config._storageBucket = "b.appspot.com";
    // The trailing slash is dropped in DatabaseRootUrl, so a path that starts with a slash can be
    // appended.
    config._databaseUrl = "https://game-1.europe-west1.firebasedatabase.app/";
    EXPECT_EQ(config.AccountsUrl("signUp"), "https://identitytoolkit.googleapis.com/v1/accounts:signUp?key=k");
    EXPECT_EQ(config.SecureTokenUrl(), "https://securetoken.googleapis.com/v1/token?key=k");
    EXPECT_EQ(config.StorageObjectsUrl(), "https://firebasestorage.googleapis.com/v0/b/b.appspot.com/o");
    EXPECT_EQ(config.DatabaseRootUrl(), "https://game-1.europe-west1.firebasedatabase.app");
    EXPECT_EQ(config.DatabaseNamespaceQuery(), "");

    // The database URL stays set: the emulator host replaces it as the root, and its first label,
    // game-1, becomes the ns query.
    config._authEmulatorHost = "127.0.0.1:9099";
    config._storageEmulatorHost = "127.0.0.1:9199";
    config._databaseEmulatorHost = "127.0.0.1:9000";
    EXPECT_EQ(config.AccountsUrl("lookup"),
              "http://127.0.0.1:9099/identitytoolkit.googleapis.com/v1/accounts:lookup?key=k");
    EXPECT_EQ(config.SecureTokenUrl(), "http://127.0.0.1:9099/securetoken.googleapis.com/v1/token?key=k");
    EXPECT_EQ(config.StorageObjectsUrl(), "http://127.0.0.1:9199/v0/b/b.appspot.com/o");
    EXPECT_EQ(config.DatabaseRootUrl(), "http://127.0.0.1:9000");
    EXPECT_EQ(config.DatabaseNamespaceQuery(), "ns=game-1");
}

}  // namespace
}  // namespace bramblewick
