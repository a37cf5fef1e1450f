package android.content;

/** Stand-in for Android's Context: where system services come from. */
public abstract class Context {
    public static final String VIBRATOR_SERVICE = "vibrator";

    public abstract Object getSystemService(String name);
}
