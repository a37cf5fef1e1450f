package com.velta.apponly;

/**
 * A class only the app's own class loader can see (it is kept off the VM's
 * class path), as an Android app's classes are from a thread the app did not
 * start.
 */
public class AppPlayer {
    public static int LOADED_BY_APP = 1;
}
