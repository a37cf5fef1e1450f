package com.velta.player;

import android.app.Activity;

/** Stand-in for the app's player class, which publishes the running activity. */
public class VeltaPlayer {
    public static Activity currentActivity = new Activity();
}
