// Input for the end-to-end tests on Wayland, given as a person would: a pointer, and on KWin
// also keys and touch, through the compositor's own interface for it (wlroots' virtual pointer
// on sway, KWin's fake input). One connection for the whole test, so that the devices stay.
//
//   wlinput WIDTH HEIGHT      the output's size in logical pixels
//
// Commands on standard input, one a line; coordinates are logical pixels on the output:
//   move X Y      the pointer to X,Y
//   press         the left button down       release   and up again
//   key CODE      a key (Linux input code) down and up; down CODE / up CODE for one of them
//   tap X Y       a finger down at X,Y and up again
//   sync          waits until the compositor has taken everything so far, then prints "ok"
// It says on standard error which interface it uses, and fails if there is none.

#include "fake-input-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { ButtonLeft = 0x110 };

struct input {
    struct wl_seat* seat;
    struct zwlr_virtual_pointer_manager_v1* pointers;
    struct zwlr_virtual_pointer_v1* pointer;
    struct org_kde_kwin_fake_input* fake;
};

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    struct input* input = data;
    if (strcmp(interface, wl_seat_interface.name) == 0 && !input->seat)
        input->seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        input->pointers = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
    else if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        input->fake = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4);
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = { global, global_remove };

static uint32_t now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint32_t)(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

static void button(struct input* input, uint32_t state)
{
    if (input->pointer) {
        zwlr_virtual_pointer_v1_button(input->pointer, now(), ButtonLeft, state);
        zwlr_virtual_pointer_v1_frame(input->pointer);
    } else {
        org_kde_kwin_fake_input_button(input->fake, ButtonLeft, state);
    }
}

static int key(struct input* input, unsigned code, uint32_t state)
{
    if (!input->fake) {
        fprintf(stderr, "wlinput: this compositor takes no keys from here\n");
        return 0;
    }
    org_kde_kwin_fake_input_keyboard_key(input->fake, code, state);
    return 1;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: wlinput WIDTH HEIGHT < commands\n");
        return 2;
    }
    const unsigned width = (unsigned)atoi(argv[1]), height = (unsigned)atoi(argv[2]);
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "wlinput: no Wayland display\n");
        return 1;
    }
    struct input input = { 0 };
    wl_registry_add_listener(wl_display_get_registry(display), &registry_listener, &input);
    wl_display_roundtrip(display);
    if (input.pointers) {
        input.pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(input.pointers, input.seat);
        fprintf(stderr, "wlinput: virtual pointer\n");
    } else if (input.fake) {
        org_kde_kwin_fake_input_authenticate(input.fake, "wlinput", "end-to-end tests");
        fprintf(stderr, "wlinput: fake input\n");
    } else {
        fprintf(stderr, "wlinput: the compositor offers no input interface to this client\n");
        return 1;
    }
    wl_display_roundtrip(display);

    char line[256];
    while (fgets(line, sizeof line, stdin)) {
        char command[16] = "";
        double x = 0, y = 0;
        unsigned code = 0;
        int ok = 1;
        if (sscanf(line, "%15s", command) != 1)
            continue;
        if (strcmp(command, "move") == 0 && sscanf(line, "%*s %lf %lf", &x, &y) == 2) {
            if (input.pointer) {
                zwlr_virtual_pointer_v1_motion_absolute(
                    input.pointer, now(), (uint32_t)x, (uint32_t)y, width, height);
                zwlr_virtual_pointer_v1_frame(input.pointer);
            } else {
                org_kde_kwin_fake_input_pointer_motion_absolute(
                    input.fake, wl_fixed_from_double(x), wl_fixed_from_double(y));
            }
        } else if (strcmp(command, "press") == 0) {
            button(&input, WL_POINTER_BUTTON_STATE_PRESSED);
        } else if (strcmp(command, "release") == 0) {
            button(&input, WL_POINTER_BUTTON_STATE_RELEASED);
        } else if (strcmp(command, "key") == 0 && sscanf(line, "%*s %u", &code) == 1) {
            ok = key(&input, code, WL_KEYBOARD_KEY_STATE_PRESSED)
                && key(&input, code, WL_KEYBOARD_KEY_STATE_RELEASED);
        } else if (strcmp(command, "down") == 0 && sscanf(line, "%*s %u", &code) == 1) {
            ok = key(&input, code, WL_KEYBOARD_KEY_STATE_PRESSED);
        } else if (strcmp(command, "up") == 0 && sscanf(line, "%*s %u", &code) == 1) {
            ok = key(&input, code, WL_KEYBOARD_KEY_STATE_RELEASED);
        } else if (strcmp(command, "tap") == 0 && sscanf(line, "%*s %lf %lf", &x, &y) == 2 && input.fake) {
            org_kde_kwin_fake_input_touch_down(input.fake, 0, wl_fixed_from_double(x), wl_fixed_from_double(y));
            org_kde_kwin_fake_input_touch_frame(input.fake);
            org_kde_kwin_fake_input_touch_up(input.fake, 0);
            org_kde_kwin_fake_input_touch_frame(input.fake);
        } else if (strcmp(command, "sync") == 0) {
            if (wl_display_roundtrip(display) < 0)
                return 1;
            printf("ok\n");
            fflush(stdout);
        } else {
            fprintf(stderr, "wlinput: cannot do \"%s\" here\n", strtok(line, "\n"));
            ok = 0;
        }
        if (!ok)
            return 1;
        if (wl_display_flush(display) < 0) {
            fprintf(stderr, "wlinput: the compositor went away\n");
            return 1;
        }
    }
    wl_display_roundtrip(display);
    return 0;
}
