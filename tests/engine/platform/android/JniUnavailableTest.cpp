// Stands in for the JNI bridge's tests in a build without a JDK.

#include <gtest/gtest.h>

TEST(JniAndroidBridge, NeedsAJdk) {
    GTEST_SKIP() << "JNI or javac was not found when configuring; install default-jdk-headless to test the JNI bridge";
}
