/* A small X11 client for the window tests: finds a top-level window by its
 * title, reports its size, checks its pixels and asks it to close the way a
 * window manager would (WM_DELETE_WINDOW). */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static Window findByTitle(Display* d, Window w, const char* title) {
    char* name = NULL;
    if (XFetchName(d, w, &name) && name) {
        int same = strcmp(name, title) == 0;
        XFree(name);
        if (same) return w;
    }
    Window root, parent, *children = NULL;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < n && !found; ++i) found = findByTitle(d, children[i], title);
    if (children) XFree(children);
    return found;
}

static Window waitForWindow(Display* d, const char* title, double seconds) {
    for (int i = 0; i < (int)(seconds * 20); ++i) {
        Window w = findByTitle(d, DefaultRootWindow(d), title);
        if (w) return w;
        usleep(50000);
    }
    return 0;
}

/* The part of the screen the window covers: a GL window may use a visual
 * XGetImage refuses, so the composed frame is read from the root window. */
static XImage* grab(Display* d, Window w, int* width, int* height) {
    XWindowAttributes a;
    XGetWindowAttributes(d, w, &a);
    Window root = DefaultRootWindow(d), child;
    int rx = 0, ry = 0;
    XTranslateCoordinates(d, w, root, 0, 0, &rx, &ry, &child);
    int sw = DisplayWidth(d, DefaultScreen(d)), sh = DisplayHeight(d, DefaultScreen(d));
    if (rx < 0) rx = 0;
    if (ry < 0) ry = 0;
    if (rx + a.width > sw) a.width = sw - rx;
    if (ry + a.height > sh) a.height = sh - ry;
    if (a.width <= 0 || a.height <= 0) return NULL;
    *width = a.width;
    *height = a.height;
    return XGetImage(d, root, rx, ry, a.width, a.height, AllPlanes, ZPixmap);
}

/* Writes the window's area of the screen as a binary PPM picture. */
static int writeShot(Display* d, Window w, const char* path) {
    int width = 0, height = 0;
    XImage* img = grab(d, w, &width, &height);
    if (!img) return 1;
    FILE* f = fopen(path, "wb");
    if (!f) {
        XDestroyImage(img);
        return 1;
    }
    fprintf(f, "P6\n%d %d\n255\n", width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned long p = XGetPixel(img, x, y);
            unsigned char rgb[3] = {(p >> 16) & 255, (p >> 8) & 255, p & 255};
            fwrite(rgb, 1, 3, f);
        }
    fclose(f);
    XDestroyImage(img);
    return 0;
}

/* Share of pixels within 8 of the expected colour, in percent, over the
 * window or over the rectangle (x, y, rw, rh) of it when rw > 0. */
static int matchPercent(Display* d, Window w, int er, int eg, int eb, int x0, int y0, int rw, int rh) {
    int width = 0, height = 0;
    XImage* img = grab(d, w, &width, &height);
    if (!img) return -1;
    long match = 0, total = 0;
    const int xs = rw > 0 ? x0 : 0, ys = rw > 0 ? y0 : 0;
    const int xe = rw > 0 ? x0 + rw : width, ye = rw > 0 ? y0 + rh : height;
    for (int y = ys; y < ye && y < height; y += 2)
        for (int x = xs; x < xe && x < width; x += 2) {
            unsigned long p = XGetPixel(img, x, y);
            int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            ++total;
            if (abs(r - er) <= 8 && abs(g - eg) <= 8 && abs(b - eb) <= 8) ++match;
        }
    XDestroyImage(img);
    return (int)(100 * match / (total ? total : 1));
}

/* Share of the rectangle's pixels, in percent, that have its commonest
 * colour (each channel taken to 16 levels): near 100 for a flat band, far
 * less for a drawn picture. */
static int commonestPercent(Display* d, Window w, int x0, int y0, int rw, int rh) {
    int width = 0, height = 0;
    XImage* img = grab(d, w, &width, &height);
    if (!img) return -1;
    static long counts[4096];
    memset(counts, 0, sizeof(counts));
    long total = 0, most = 0;
    for (int y = y0; y < y0 + rh && y < height; ++y)
        for (int x = x0; x < x0 + rw && x < width; ++x) {
            unsigned long p = XGetPixel(img, x, y);
            int key = (int)(((p >> 20) & 15) << 8 | ((p >> 12) & 15) << 4 | ((p >> 4) & 15));
            ++total;
            if (++counts[key] > most) most = counts[key];
        }
    XDestroyImage(img);
    return (int)(100 * most / (total ? total : 1));
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: xprobe size|color R G B [X Y W H]|commonest X Y W H|close|blur|shot FILE.ppm TITLE\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "xprobe: cannot open display\n");
        return 2;
    }
    const char* cmd = argv[1];
    const char* title = argv[argc - 1];
    Window w = waitForWindow(d, title, 20.0);
    if (!w) {
        printf("no window titled \"%s\"\n", title);
        return 1;
    }
    if (strcmp(cmd, "size") == 0) {
        XWindowAttributes a;
        XGetWindowAttributes(d, w, &a);
        printf("%dx%d\n", a.width, a.height);
    } else if (strcmp(cmd, "color") == 0 && argc == 6) {
        printf("%d\n", matchPercent(d, w, atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), 0, 0, 0, 0));
    } else if (strcmp(cmd, "color") == 0 && argc == 10) {
        printf("%d\n", matchPercent(d, w, atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), atoi(argv[6]),
                                     atoi(argv[7]), atoi(argv[8])));
    } else if (strcmp(cmd, "commonest") == 0 && argc == 7) {
        printf("%d\n", commonestPercent(d, w, atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5])));
    } else if (strcmp(cmd, "close") == 0) {
        XEvent e;
        memset(&e, 0, sizeof(e));
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", True);
        e.xclient.format = 32;
        e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, w, False, NoEventMask, &e);
        XFlush(d);
    } else if (strcmp(cmd, "blur") == 0) {
        /* The keyboard goes to the root window, as when another window is chosen. */
        XSetInputFocus(d, DefaultRootWindow(d), RevertToNone, CurrentTime);
        XSync(d, False);
    } else if (strcmp(cmd, "shot") == 0 && argc == 4) {
        if (writeShot(d, w, argv[2]) != 0) {
            printf("could not write %s\n", argv[2]);
            return 1;
        }
    } else {
        fprintf(stderr, "xprobe: unknown command %s\n", cmd);
        return 2;
    }
    XCloseDisplay(d);
    return 0;
}
