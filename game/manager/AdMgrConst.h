// The ad-unit identifiers of the build ("ca-app-pub-" + publisher number + "/" + unit number). These are
// the studio's placeholder units; a store build replaces them with its own.
#pragma once

struct AdMgrConst {
    static constexpr const char* admob_id = "ca-app-pub-0000000000000000/0000000001";
    static constexpr const char* admob_full_id = "ca-app-pub-0000000000000000/0000000002";
    static constexpr const char* admob_exit_id = "ca-app-pub-0000000000000000/0000000003";
    static constexpr const char* admob_ios_banner = "ca-app-pub-0000000000000000/0000000004";
    static constexpr const char* admob_ios_full = "ca-app-pub-0000000000000000/0000000005";
};
