package android.app;

import android.content.Context;

/** Stand-in for Android's Activity: serves the vibrator, null for other services. */
public class Activity extends Context {
    private final Object vibrator = newVibrator();

    @Override
    public Object getSystemService(String name) {
        return VIBRATOR_SERVICE.equals(name) ? vibrator : null;
    }

    private static Object newVibrator() {
        try {
            var constructor = Class.forName("android.os.SystemVibrator").getDeclaredConstructor();
            constructor.setAccessible(true);
            return constructor.newInstance();
        } catch (ReflectiveOperationException e) {
            throw new IllegalStateException(e);
        }
    }
}
