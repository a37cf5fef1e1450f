package android.os;

/** Stand-in for Android's Vibrator: the public face; the service is a subclass. */
public abstract class Vibrator {
    public abstract boolean hasVibrator();

    public abstract boolean hasAmplitudeControl();

    public abstract void vibrate(long milliseconds);

    public abstract void vibrate(long[] pattern, int repeat);

    public abstract void vibrate(VibrationEffect effect);

    public abstract void cancel();
}
