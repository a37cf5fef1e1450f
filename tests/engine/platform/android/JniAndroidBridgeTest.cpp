// The JNI bridge over the JDK's VM with the Java stand-ins: lookups, each
// argument and result kind, exact method signatures, Java exceptions, and
// that no reference outlives its call or handle.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/android/JniAndroidBridge.h"
#include "src/feedback/VibrationCalls.h"
#include "tests/engine/platform/android/ExpectJavaError.h"
#include "tests/engine/platform/android/JvmEnvironment.h"
#include "tests/engine/platform/android/JvmTestAndroid.h"
#include "tests/support/FakeAndroidBridge.h"

namespace engine::android::test {
namespace {

constexpr const char* kProbe = "com.velta.bridgetest.Probe";

class JniAndroidBridgeTest : public ::testing::Test {
protected:
    // Runs after the test body while `android` is still alive, so a pending exception or a VM
    // warning fails the test that caused it.
    void TearDown() override { android.ExpectClean(); }

    JvmTestAndroid android;
    // Declared after `android` because it binds to that object's member, and members initialise in
    // declaration order.
    JniAndroidBridge& bridge = android.bridge;
};

// Also checks that the Java exception was cleared, not left pending.
void ExpectJavaError(const std::function<void()>& call, const std::string& exceptionClass, const std::string& message) {
    // Qualified on purpose: the bare name would find this function again and recurse forever. The
    // tests below reach this one because the unnamed namespace is searched first.
    test::ExpectJavaError(call, exceptionClass, message);
    EXPECT_FALSE(JvmEnvironment::Env()->ExceptionCheck()) << "the exception was left pending";
}

TEST_F(JniAndroidBridgeTest, FindsClassesByDottedOrSlashedNameWithNestedClasses) {
    for (const char* name : {"android.os.Build$VERSION", "android/os/Build$VERSION"}) {
        EXPECT_EQ(bridge.FindClass(name).ClassName(), "android.os.Build$VERSION") << name;
    }
    EXPECT_EQ(bridge.FindClass(bridge.PlayerActivityClass()).ClassName(), "com.velta.player.VeltaPlayer");
    // The message has slashes although the name was given with dots, because JNI's own FindClass
    // works with slashed names. A lookup through a class loader reports dots instead, as
    // FindsAppClassesThroughTheGivenClassLoader shows.
    ExpectJavaError([&] { bridge.FindClass("android.os.NoSuchThing"); }, "java.lang.NoClassDefFoundError",
                    "android/os/NoSuchThing");
}

TEST_F(JniAndroidBridgeTest, HandlesReleaseTheirGlobalReference) {
    // A baseline, not zero: the VM and the fixture's bridge may hold global references of their
    // own, so only differences from here count.
    const long before = JvmEnvironment::CountRoots().globals;
    {
        JavaClass player = bridge.FindClass(bridge.PlayerActivityClass());
        JavaObject activity = bridge.GetStaticObject(player, "currentActivity");
        EXPECT_EQ(JvmEnvironment::CountRoots().globals, before + 2);
        JavaObject moved = std::move(activity);
        // Reading a moved-from handle is intended here. The move must leave it null, or both
        // handles would release the same global reference.
        EXPECT_TRUE(activity.IsNull());
        EXPECT_EQ(JvmEnvironment::CountRoots().globals, before + 2) << "a move takes the reference along";
        player.Reset();
        // Reset gives back the class reference at once. The one that remains belongs to `moved`
        // and goes when the scope closes, while the null `activity` has nothing to release.
        EXPECT_EQ(JvmEnvironment::CountRoots().globals, before + 1);
    }
    EXPECT_EQ(JvmEnvironment::CountRoots().globals, before);
}

TEST_F(JniAndroidBridgeTest, ReadsStaticIntAndObjectFields) {
    // The level is written with plain JNI and read back through the bridge, so the two sides do
    // not share code.
    android.SetSdkInt(30);
    EXPECT_EQ(bridge.SdkInt(), 30);
    const JavaClass effect = bridge.FindClass("android.os.VibrationEffect");
    EXPECT_EQ(bridge.GetStaticInt(effect, "DEFAULT_AMPLITUDE"), -1);

    const JavaClass probe = bridge.FindClass(kProbe);
    const JavaObject shared = bridge.GetStaticObject(probe, "shared");
    EXPECT_EQ(shared.ClassName(), kProbe);
    EXPECT_EQ(bridge.CallInt(shared, "value"), 7);
    EXPECT_TRUE(bridge.GetStaticObject(probe, "nothing").IsNull());

    // A failed lookup names what was asked for: static, the kind, then class and field. The next
    // case shows that an instance field does not satisfy a static lookup.
    ExpectJavaError([&] { bridge.GetStaticInt(probe, "missing"); }, "java.lang.NoSuchFieldError",
                    "static int com.velta.bridgetest.Probe.missing");
    ExpectJavaError([&] { bridge.GetStaticInt(probe, "instanceField"); }, "java.lang.NoSuchFieldError",
                    "static int com.velta.bridgetest.Probe.instanceField");
    // `counter` does exist, as an int that other tests read with GetStaticInt. The field's type is
    // part of the lookup, so asking for it as an object finds nothing.
    ExpectJavaError([&] { bridge.GetStaticObject(probe, "counter"); }, "java.lang.NoSuchFieldError",
                    "static Object com.velta.bridgetest.Probe.counter");
    ExpectJavaError([&] { bridge.GetStaticObject(probe, "instanceField"); }, "java.lang.NoSuchFieldError",
                    "static Object com.velta.bridgetest.Probe.instanceField");
}

TEST_F(JniAndroidBridgeTest, StaticCallsPassEachArgumentKind) {
    const JavaClass probe = bridge.FindClass(kProbe);
    const JavaObject made = bridge.CallStaticObject(probe, "make", {5});
    const JavaObject activity =
        bridge.GetStaticObject(bridge.FindClass(bridge.PlayerActivityClass()), "currentActivity");
    struct Case {
        const char* method;
        Args args;
        std::int32_t expected;
    };
    // Expected values show how each argument arrived. 0x100000005 is 2^32 + 5, so its low 32 bits
    // are 5. The string is 7 bytes of UTF-8 but 3 code points; JNI's NewStringUTF expects modified
    // UTF-8, where the emoji would be a surrogate pair. `count` answers 100 plus the length for a
    // long array and 200 plus the length for an int array, so 3 longs give 103, 2 ints give 202,
    // and an empty vector still arrives as a long array, giving 100.
    const std::vector<Case> cases = {
        {"twice", {21}, 42},
        {"lowWord", {std::int64_t{0x100000005}}, 5},
        {"codePoints", {"h\xC3\xA9\xF0\x9F\x98\x80"}, 3},  // é and an emoji beyond the BMP
        {"count", {std::vector<std::int64_t>{1, 2, 3}}, 103},
        {"count", {std::vector<std::int32_t>{1, 2}}, 202},
        {"count", {std::vector<std::int64_t>{}}, 100},
        {"pick", {made}, 2},      // the most specific overload, as javac picks it
        {"pick", {activity}, 1},  // only pick(Object) takes an activity
    };
    for (const Case& c : cases) {
        // `count` and `pick` occur more than once, so the trace adds the argument kinds to the
        // method name.
        SCOPED_TRACE(std::string(c.method) + "(" + DescribeArgKinds(c.args) + ")");
        EXPECT_EQ(bridge.CallStaticInt(probe, c.method, c.args), c.expected);
    }
    EXPECT_FALSE(bridge.CallStaticBool(probe, "not", {true}));
    // A literal nullptr and an empty handle must both reach Java as null.
    EXPECT_TRUE(bridge.CallStaticBool(probe, "isNull", {nullptr}));
    EXPECT_TRUE(bridge.CallStaticBool(probe, "isNull", {JavaObject()}));

    EXPECT_EQ(bridge.CallInt(made, "value"), 5);
    // A null result is a valid answer and comes back as an empty handle, not as an error.
    EXPECT_TRUE(bridge.CallStaticObject(probe, "none").IsNull());
    EXPECT_EQ(bridge.CallStaticObject(probe, "echo", {"vibrator"}).ClassName(), "java.lang.String");
    // "[J" is Java's runtime name for long[], so array results travel as ordinary object handles.
    EXPECT_EQ(bridge.CallStaticObject(probe, "longs", {3}).ClassName(), "[J");

    // Static Java fields keep their value for as long as the VM lives, and all tests share one VM,
    // so the check compares with the value read here instead of a fixed number.
    const std::int32_t counter = bridge.GetStaticInt(probe, "counter");
    bridge.CallStaticVoid(probe, "bump");
    bridge.CallStaticVoid(probe, "twice", {1});  // a result nobody asked for is dropped
    EXPECT_EQ(bridge.GetStaticInt(probe, "counter"), counter + 1);
}

TEST_F(JniAndroidBridgeTest, InstanceCallsPassEachArgumentKind) {
    const JavaClass probe = bridge.FindClass(kProbe);
    const JavaObject five = bridge.CallStaticObject(probe, "make", {5});
    const JavaObject otherFive = bridge.CallStaticObject(probe, "make", {5});
    EXPECT_TRUE(bridge.CallBool(five, "same", {otherFive}));
    // A null still fits a parameter of class type, so the method is found and runs, answering
    // false.
    EXPECT_FALSE(bridge.CallBool(five, "same", {nullptr}));
    // The long and the int add 1 and 2. True adds 1000, the three letters 30000, the one-element
    // long array 100000 and the two-element int array 2000000, for a sum of 2131003. The last four
    // have a digit each, so a lost or swapped argument shows.
    EXPECT_EQ(bridge.CallInt(
                  five, "mix",
                  {std::int64_t{1}, 2, true, "abc", std::vector<std::int64_t>{9}, std::vector<std::int32_t>{8, 7}}),
              1 + 2 + 1000 + 30000 + 100000 + 2000000);
    // The object that `with` returns is a temporary whose handle lives until the whole expression
    // ends, long enough for `value` to read 5 + 3 = 8.
    EXPECT_EQ(bridge.CallInt(bridge.CallObject(five, "with", {3}), "value"), 8);
    bridge.CallVoid(five, "touch");
    bridge.CallVoid(five, "touch");
    // Both calls must have reached the same Java object, since the count is kept per instance.
    EXPECT_EQ(bridge.CallInt(five, "touches"), 2);
}

TEST_F(JniAndroidBridgeTest, CallsThatFitNoMethodAreNoSuchMethodErrors) {
    const JavaClass probe = bridge.FindClass(kProbe);
    const JavaObject five = bridge.CallStaticObject(probe, "make", {5});
    // `twice` takes the int 21 in the table of static calls; the same number as an int64_t is a
    // Java long, and only an exact fit is accepted.
    ExpectJavaError([&] { bridge.CallStaticInt(probe, "twice", {std::int64_t{21}}); }, "java.lang.NoSuchMethodError",
                    "static int com.velta.bridgetest.Probe.twice(long)");  // no widening
    ExpectJavaError([&] { bridge.CallStaticInt(probe, "twice"); }, "java.lang.NoSuchMethodError",
                    "static int com.velta.bridgetest.Probe.twice()");
    ExpectJavaError([&] { bridge.CallStaticInt(probe, "wide"); }, "java.lang.NoSuchMethodError",
                    "static int com.velta.bridgetest.Probe.wide()");
    // `value` exists as an instance method, which CallInt uses elsewhere, so a static call must
    // not find it.
    ExpectJavaError([&] { bridge.CallStaticInt(probe, "value"); }, "java.lang.NoSuchMethodError",
                    "static int com.velta.bridgetest.Probe.value()");
    // The message says "Object" whatever class the handle holds: it describes the kind of
    // argument, not its runtime class.
    ExpectJavaError([&] { bridge.CallBool(five, "same", {probe}); }, "java.lang.NoSuchMethodError",
                    "boolean com.velta.bridgetest.Probe.same(Object)");  // a Class is not a Probe
}

TEST_F(JniAndroidBridgeTest, ResolvesTheExactSignaturesOfTheHapticsCalls) {
    VibrationCalls enable(bridge);  // proves the enable steps work here
    const JavaClass effects = bridge.FindClass("android.os.VibrationEffect");
    const JavaObject activity =
        bridge.GetStaticObject(bridge.FindClass(bridge.PlayerActivityClass()), "currentActivity");
    const JavaObject vibrator = bridge.CallObject(activity, "getSystemService", {"vibrator"});
    // The duration must be an int64_t to fit the Java long, while a plain -1 fits the int
    // amplitude.
    const JavaObject effect = bridge.CallStaticObject(effects, "createOneShot", {std::int64_t{30}, -1});
    EXPECT_EQ(vibrator.ClassName(), "android.os.SystemVibrator");
    EXPECT_EQ(effect.ClassName(), "android.os.VibrationEffect$OneShot");

    const std::vector<std::int64_t> timings{0, 30};
    EXPECT_EQ(bridge.StaticMethodSignature(effects, "createOneShot", {std::int64_t{30}, -1}, ResultKind::Object),
              "(JI)Landroid/os/VibrationEffect;");
    EXPECT_EQ(bridge.StaticMethodSignature(effects, "createWaveform", {timings, -1}, ResultKind::Object),
              "([JI)Landroid/os/VibrationEffect;");
    // The extra int array is what selects the three-argument createWaveform over the two-argument
    // one above.
    EXPECT_EQ(bridge.StaticMethodSignature(effects, "createWaveform", {timings, std::vector<std::int32_t>{0, 255}, -1},
                                           ResultKind::Object),
              "([J[II)Landroid/os/VibrationEffect;");
    // The descriptor carries the declared return type, Object, even though the value that comes
    // back is a SystemVibrator.
    EXPECT_EQ(bridge.MethodSignature(activity, "getSystemService", {"vibrator"}, ResultKind::Object),
              "(Ljava/lang/String;)Ljava/lang/Object;");
    struct Case {
        const char* method;
        Args args;
        ResultKind result;
        const char* signature;
    };
    // JNI looks methods up by their declared types. `effect` is an OneShot, yet the signature must
    // name its base class VibrationEffect. The three `vibrate` overloads differ only in arguments,
    // so these alone decide.
    const std::vector<Case> cases = {
        {"vibrate", {effect}, ResultKind::Void, "(Landroid/os/VibrationEffect;)V"},
        {"vibrate", {std::int64_t{30}}, ResultKind::Void, "(J)V"},
        {"vibrate", {timings, -1}, ResultKind::Void, "([JI)V"},
        {"hasVibrator", {}, ResultKind::Bool, "()Z"},
        {"hasAmplitudeControl", {}, ResultKind::Bool, "()Z"},
        {"cancel", {}, ResultKind::Void, "()V"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bridge.MethodSignature(vibrator, c.method, c.args, c.result), c.signature) << c.method;
    }
}

TEST_F(JniAndroidBridgeTest, JavaExceptionsBecomeJavaErrorsWithClassAndMessage) {
    const JavaClass probe = bridge.FindClass(kProbe);
    const JavaObject five = bridge.CallStaticObject(probe, "make", {5});
    ExpectJavaError([&] { bridge.CallStaticVoid(probe, "fail", {"motor stalled"}); }, "java.lang.IllegalStateException",
                    "motor stalled");
    // A Java exception may have a null message, which must become an empty string.
    ExpectJavaError([&] { bridge.CallStaticVoid(probe, "failWithoutMessage"); },
                    "java.lang.UnsupportedOperationException", "");
    ExpectJavaError([&] { bridge.CallInt(five, "throwing"); }, "java.lang.IllegalArgumentException",
                    "instance says no");
    EXPECT_EQ(bridge.CallInt(five, "value"), 5) << "the bridge goes on after an exception";
}

TEST_F(JniAndroidBridgeTest, HandlesOfAnotherBridgeAreRefused) {
    FakeAndroidBridge fake;
    // The same class name exists in both bridges, so the refusal below depends on who made the
    // handle and not on what it names.
    const JavaClass fakeVersion = fake.FindClass("android.os.Build$VERSION");
    const JavaClass probe = bridge.FindClass(kProbe);
    const JavaObject fakeActivity = fake.GetStaticObject(fake.FindClass(fake.PlayerActivityClass()), "currentActivity");
    ExpectJavaError([&] { bridge.GetStaticInt(fakeVersion, "SDK_INT"); }, "java.lang.IllegalArgumentException",
                    "class handle was made by another bridge");
    // Arguments are checked as well as the class called on. `isNull` accepts an activity-like
    // object, so the error can only come from the ownership check.
    ExpectJavaError([&] { bridge.CallStaticBool(probe, "isNull", {fakeActivity}); },
                    "java.lang.IllegalArgumentException", "argument handle was made by another bridge");
}

// A URLClassLoader over the classes kept off the VM's class path, the way an
// Android app hands the bridge its activity's class loader.
jobject NewAppClassLoader(JNIEnv* env) {
    jclass urlType = env->FindClass("java/net/URL");
    // The closing slash matters: URLClassLoader reads a URL ending in a slash as a directory and
    // any other as a JAR file.
    jobject url = env->NewObject(urlType, env->GetMethodID(urlType, "<init>", "(Ljava/lang/String;)V"),
                                 env->NewStringUTF("file:" LD_ANDROID_TEST_APP_CLASSES "/"));
    jobjectArray urls = env->NewObjectArray(1, urlType, url);
    jclass loaderType = env->FindClass("java/net/URLClassLoader");
    // Returns a local reference and frees none of the others made here, so the caller must provide
    // a local frame and pop it afterwards.
    jobject loader = env->NewObject(loaderType, env->GetMethodID(loaderType, "<init>", "([Ljava/net/URL;)V"), urls);
    EXPECT_FALSE(env->ExceptionCheck());
    return loader;
}

TEST_F(JniAndroidBridgeTest, FindsAppClassesThroughTheGivenClassLoader) {
    JNIEnv* env = JvmEnvironment::Env();
    ASSERT_EQ(env->PushLocalFrame(16), 0);
    JniAndroidBridge appBridge(JvmEnvironment::Vm(), NewAppClassLoader(env));
    env->PopLocalFrame(nullptr);  // the bridge keeps its own reference to the loader

    // Shows that the class is out of reach without the loader, so the lookup that follows can only
    // succeed through it.
    ExpectJavaError([&] { bridge.FindClass("com.velta.apponly.AppPlayer"); }, "java.lang.NoClassDefFoundError",
                    "com/velta/apponly/AppPlayer");
    const JavaClass player = appBridge.FindClass("com.velta.apponly.AppPlayer");
    EXPECT_EQ(appBridge.GetStaticInt(player, "LOADED_BY_APP"), 1);
    // URLClassLoader asks its parent first, here the system loader, so classes on the VM's class
    // path are still found.
    EXPECT_EQ(appBridge.FindClass("android.os.Build$VERSION").ClassName(), "android.os.Build$VERSION");
    // A loader reports ClassNotFoundException with the dotted name, unlike the
    // NoClassDefFoundError of a plain JNI lookup.
    ExpectJavaError([&] { appBridge.FindClass("com.velta.apponly.Missing"); }, "java.lang.ClassNotFoundException",
                    "com.velta.apponly.Missing");
}

TEST(JniAndroidBridge, RefusesANullVm) {
    // Needs no fixture, but ExpectJavaError still starts the VM to look for a pending exception.
    ExpectJavaError([] { JniAndroidBridge bridge(nullptr); }, "java.lang.IllegalStateException",
                    "no Java VM was given");
}

TEST_F(JniAndroidBridgeTest, TenThousandOneShotsLeaveNoReferenceBehind) {
    JNIEnv* env = JvmEnvironment::Env();
    VibrationCalls vibration(bridge);
    vibration.CreateOneShot(30);  // lookups and caches settle on the first call
    // Empties the call record, so the warm-up call is not counted among the 10000 checked at the
    // end.
    android.CallStatic("android/os/SystemVibrator", "reset", "()V", nullptr);

    // A tight frame: with -Xcheck:jni the VM warns as soon as more than 16
    // local references are alive in it.
    ASSERT_EQ(env->PushLocalFrame(16), 0);
    const JniRoots before = JvmEnvironment::CountRoots();
    for (int i = 0; i < 10000; ++i) vibration.CreateOneShot(30);
    // Must be counted before the frame is popped: popping frees its local references and would
    // hide any left by the loop.
    const JniRoots after = JvmEnvironment::CountRoots();
    env->PopLocalFrame(nullptr);

    EXPECT_EQ(after.locals, before.locals);
    EXPECT_EQ(after.globals, before.globals);
    const std::vector<std::string> calls = android.VibratorCalls();
    EXPECT_EQ(calls.size(), 10000u);
    EXPECT_EQ(calls.back(), "vibrate(createOneShot(30, -1))");
}

}  // namespace
}  // namespace engine::android::test
