/*
 * Answers each SDK getter from one per-thread set of adapter pointers, falling back to a subsystem
 * of the current runtime when the entry is null. The choice is made anew on each call, so a newly
 * installed adapter is used from the next getter call on, while a reference fetched earlier still
 * names the previous one.
 */
#include "src/ads/adapters/SdkAdapters.h"

#include "engine/core/Runtime.h"
#include "sdk/analytics/LocalAnalytics.h"
#include "sdk/attribution/LocalAttribution.h"
#include "sdk/mediation/LocalAdMediation.h"
#include "sdk/push/LocalPush.h"
#include "sdk/social/LocalSocial.h"

namespace {

// Being thread_local, adapters installed on one thread do not show up in getters called on
// another.
SdkAdapters::Set& Installed() {
    thread_local SdkAdapters::Set set;
    return set;
}

// The installed adapter, or the running runtime's stand-in.
template <class Local, class Interface>
Interface& Pick(Interface* installed) {
    if (installed) return *installed;
    return engine::Runtime::Current().GetSubsystem<Local>();
}

}  // namespace

void SdkAdapters::Install(const Set& adapters) { Installed() = adapters; }

sdk::AdMediationSdk& SdkAdapters::Mediation() { return Pick<sdk::LocalAdMediation>(Installed().mediation); }
sdk::AnalyticsSdk& SdkAdapters::Analytics() { return Pick<sdk::LocalAnalytics>(Installed().analytics); }
sdk::AttributionSdk& SdkAdapters::Attribution() { return Pick<sdk::LocalAttribution>(Installed().attribution); }
sdk::PushSdk& SdkAdapters::Push() { return Pick<sdk::LocalPush>(Installed().push); }
sdk::SocialSdk& SdkAdapters::Social() { return Pick<sdk::LocalSocial>(Installed().social); }
