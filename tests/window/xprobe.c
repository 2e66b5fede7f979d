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

/* Share of pixels within 8 of the expected colour, in percent. */
static int matchPercent(Display* d, Window w, int er, int eg, int eb) {
    XWindowAttributes a;
    XGetWindowAttributes(d, w, &a);
    /* GL windows may use a visual XGetImage refuses; read the same area of
     * the root window instead, where the composed frame is. */
    Window root = DefaultRootWindow(d), child;
    int rx = 0, ry = 0;
    XTranslateCoordinates(d, w, root, 0, 0, &rx, &ry, &child);
    int sw = DisplayWidth(d, DefaultScreen(d)), sh = DisplayHeight(d, DefaultScreen(d));
    if (rx < 0) rx = 0;
    if (ry < 0) ry = 0;
    if (rx + a.width > sw) a.width = sw - rx;
    if (ry + a.height > sh) a.height = sh - ry;
    if (a.width <= 0 || a.height <= 0) return -1;
    XImage* img = XGetImage(d, root, rx, ry, a.width, a.height, AllPlanes, ZPixmap);
    if (!img) return -1;
    long match = 0, total = 0;
    for (int y = 0; y < a.height; y += 4)
        for (int x = 0; x < a.width; x += 4) {
            unsigned long p = XGetPixel(img, x, y);
            int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            ++total;
            if (abs(r - er) <= 8 && abs(g - eg) <= 8 && abs(b - eb) <= 8) ++match;
        }
    XDestroyImage(img);
    return (int)(100 * match / (total ? total : 1));
}

/* Writes the window's area of the screen as a binary PPM picture. */
static int writeShot(Display* d, Window w, const char* path) {
    XWindowAttributes a;
    XGetWindowAttributes(d, w, &a);
    Window root = DefaultRootWindow(d), child;
    int rx = 0, ry = 0;
    XTranslateCoordinates(d, w, root, 0, 0, &rx, &ry, &child);
    XImage* img = XGetImage(d, root, rx, ry, a.width, a.height, AllPlanes, ZPixmap);
    if (!img) return 1;
    FILE* f = fopen(path, "wb");
    if (!f) {
        XDestroyImage(img);
        return 1;
    }
    fprintf(f, "P6\n%d %d\n255\n", a.width, a.height);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            unsigned long p = XGetPixel(img, x, y);
            unsigned char rgb[3] = {(p >> 16) & 255, (p >> 8) & 255, p & 255};
            fwrite(rgb, 1, 3, f);
        }
    fclose(f);
    XDestroyImage(img);
    return 0;
}

/* Presses and releases a key in the window, as a keyboard would. */
static void sendKey(Display* d, Window w, const char* name) {
    XKeyEvent e;
    memset(&e, 0, sizeof(e));
    e.display = d;
    e.window = w;
    e.root = DefaultRootWindow(d);
    e.same_screen = True;
    e.keycode = XKeysymToKeycode(d, XStringToKeysym(name));
    e.type = KeyPress;
    XSendEvent(d, w, True, KeyPressMask, (XEvent*)&e);
    XFlush(d);
    usleep(100000);
    e.type = KeyRelease;
    XSendEvent(d, w, True, KeyReleaseMask, (XEvent*)&e);
    XFlush(d);
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: xprobe size|color R G B|close|key KEYSYM|shot FILE.ppm TITLE\n");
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
        printf("%d\n", matchPercent(d, w, atoi(argv[2]), atoi(argv[3]), atoi(argv[4])));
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
    } else if (strcmp(cmd, "key") == 0 && argc == 4) {
        sendKey(d, w, argv[2]);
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
