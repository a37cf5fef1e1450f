package android.os;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * The vibrator service behind getSystemService("vibrator"). Not public, like
 * Android's own, so callers reach it only through Vibrator's methods. Every
 * call is recorded as one line ("vibrate(30)", "vibrate(createOneShot(30, -1))",
 * "cancel()"), also one that then throws; tests read and reset the record and
 * say which method throws.
 */
class SystemVibrator extends Vibrator {
    private static final List<String> calls = new ArrayList<>();
    private static String throwingMethod;
    private static String throwMessage;
    public static boolean hasVibrator = true;
    public static boolean hasAmplitudeControl = true;

    /** The recorded calls, one per line. */
    public static String callLog() {
        return String.join("\n", calls);
    }

    public static void reset() {
        calls.clear();
        throwingMethod = null;
        throwMessage = null;
        hasVibrator = true;
        hasAmplitudeControl = true;
    }

    /** From now on `method` (every overload) throws SecurityException(message). */
    public static void throwFrom(String method, String message) {
        throwingMethod = method;
        throwMessage = message;
    }

    private static void record(String method, String arguments) {
        calls.add(method + "(" + arguments + ")");
        if (method.equals(throwingMethod)) throw new SecurityException(throwMessage);
    }

    @Override
    public boolean hasVibrator() {
        record("hasVibrator", "");
        return hasVibrator;
    }

    @Override
    public boolean hasAmplitudeControl() {
        record("hasAmplitudeControl", "");
        return hasAmplitudeControl;
    }

    @Override
    public void vibrate(long milliseconds) {
        record("vibrate", Long.toString(milliseconds));
    }

    @Override
    public void vibrate(long[] pattern, int repeat) {
        record("vibrate", Arrays.toString(pattern) + ", " + repeat);
        if (repeat < -1 || repeat >= pattern.length) throw new ArrayIndexOutOfBoundsException("repeat index out of range");
    }

    @Override
    public void vibrate(VibrationEffect effect) {
        record("vibrate", String.valueOf(effect));
    }

    @Override
    public void cancel() {
        record("cancel", "");
    }
}
