#pragma once
// Where the game's calls to the outside SDKs go. The game reaches each SDK
// only through its interface (sdk/interfaces); by default the calls go to the
// local stand-ins of the running runtime (sdk/*), created on first use, and a
// phone build installs the vendor SDKs' adapters instead.

#include "sdk/interfaces/AdMediationSdk.h"
#include "sdk/interfaces/AnalyticsSdk.h"
#include "sdk/interfaces/AttributionSdk.h"
#include "sdk/interfaces/PushSdk.h"
#include "sdk/interfaces/SocialSdk.h"

class SdkAdapters {
public:
    static sdk::AdMediationSdk& Mediation();
    static sdk::AnalyticsSdk& Analytics();
    static sdk::AttributionSdk& Attribution();
    static sdk::PushSdk& Push();
    static sdk::SocialSdk& Social();

    // Adapters to use in place of the local stand-ins; a null entry keeps the
    // stand-in. Not owned: each must outlive its installation.
    struct Set {
        sdk::AdMediationSdk* mediation = nullptr;
        sdk::AnalyticsSdk* analytics = nullptr;
        sdk::AttributionSdk* attribution = nullptr;
        sdk::PushSdk* push = nullptr;
        sdk::SocialSdk* social = nullptr;
    };
    static void Install(const Set& adapters);
    // Back to the local stand-ins.
    static void Reset() { Install({}); }
};
