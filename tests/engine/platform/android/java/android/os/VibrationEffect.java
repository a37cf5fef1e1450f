package android.os;

import java.util.Arrays;

/**
 * Stand-in for Android's VibrationEffect. The factories return subclasses, as
 * Android's do, and check their arguments as Android does. toString() is the
 * factory call that made the effect, e.g. "createOneShot(30, -1)".
 */
public abstract class VibrationEffect {
    public static final int DEFAULT_AMPLITUDE = -1;

    public static VibrationEffect createOneShot(long milliseconds, int amplitude) {
        if (milliseconds <= 0) throw new IllegalArgumentException("one-shot timing must be positive");
        if (!isAmplitude(amplitude, 1)) throw new IllegalArgumentException("amplitude must be DEFAULT_AMPLITUDE or 1..255");
        return new OneShot("createOneShot(" + milliseconds + ", " + amplitude + ")");
    }

    public static VibrationEffect createWaveform(long[] timings, int repeat) {
        checkWaveform(timings, null, repeat);
        return new Waveform("createWaveform(" + Arrays.toString(timings) + ", " + repeat + ")");
    }

    public static VibrationEffect createWaveform(long[] timings, int[] amplitudes, int repeat) {
        checkWaveform(timings, amplitudes, repeat);
        return new Waveform("createWaveform(" + Arrays.toString(timings) + ", " + Arrays.toString(amplitudes) + ", " + repeat + ")");
    }

    private final String description;

    VibrationEffect(String description) {
        this.description = description;
    }

    @Override
    public String toString() {
        return description;
    }

    private static boolean isAmplitude(int amplitude, int lowest) {
        return amplitude == DEFAULT_AMPLITUDE || (amplitude >= lowest && amplitude <= 255);
    }

    private static void checkWaveform(long[] timings, int[] amplitudes, int repeat) {
        if (timings.length == 0 || Arrays.stream(timings).anyMatch(t -> t < 0))
            throw new IllegalArgumentException("timings must not be empty or negative");
        if (amplitudes != null && amplitudes.length != timings.length)
            throw new IllegalArgumentException("timings and amplitudes must have the same length");
        if (amplitudes != null && !Arrays.stream(amplitudes).allMatch(a -> isAmplitude(a, 0)))
            throw new IllegalArgumentException("amplitude must be DEFAULT_AMPLITUDE or 0..255");
        if (repeat < -1 || repeat >= timings.length)
            throw new IllegalArgumentException("repeat index out of range");
    }

    public static final class OneShot extends VibrationEffect {
        OneShot(String description) {
            super(description);
        }
    }

    public static final class Waveform extends VibrationEffect {
        Waveform(String description) {
            super(description);
        }
    }
}
