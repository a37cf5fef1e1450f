package com.velta.bridgetest;

/** Methods and fields of every argument and result kind the bridge passes. */
public class Probe {
    public static int counter;
    public static Probe shared = new Probe(7);
    public static Object nothing = null;
    public int instanceField = 3;
    public int touched;
    private final int value;

    public Probe(int value) {
        this.value = value;
    }

    public static int twice(int v) { return 2 * v; }
    public static int lowWord(long v) { return (int) (v & 0xFFFFFFFFL); }
    public static boolean not(boolean b) { return !b; }
    public static int codePoints(String s) { return s.codePointCount(0, s.length()); }
    public static int count(long[] a) { return 100 + a.length; }
    public static int count(int[] a) { return 200 + a.length; }
    public static int pick(Object o) { return 1; }
    public static int pick(Probe p) { return 2; }
    public static boolean isNull(Object o) { return o == null; }
    public static Probe make(int v) { return new Probe(v); }
    public static Object none() { return null; }
    public static String echo(String s) { return s; }
    public static long[] longs(int n) { return new long[n]; }
    public static void bump() { counter++; }
    public static long wide() { return 1L << 40; }
    public static void fail(String message) { throw new IllegalStateException(message); }
    public static void failWithoutMessage() { throw new UnsupportedOperationException(); }

    public int value() { return value; }
    public boolean same(Probe other) { return other != null && other.value == value; }
    public int mix(long a, int b, boolean c, String d, long[] e, int[] f) {
        return (int) a + b + (c ? 1000 : 0) + d.length() * 10000 + e.length * 100000 + f.length * 1000000;
    }
    public Probe with(int v) { return new Probe(value + v); }
    public void touch() { touched++; }
    public int touches() { return touched; }
    public int throwing() { throw new IllegalArgumentException("instance says no"); }
}
