package android.os;

/** Stand-in for Android's Build: only the API level, settable by tests. */
public class Build {
    public static class VERSION {
        public static int SDK_INT = 26;
    }
}
