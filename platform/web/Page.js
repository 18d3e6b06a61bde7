// The page's side of the program's event loop (WebWidgetset.cpp): everything the page tells the
// program, in the order it comes, waits in one queue that the loop takes from. The listeners
// decide at once what the browser must not do with a key or a press the program takes; the
// program learns of it when its loop comes round to it.
Module['page'] = (function () {
    var page = {
        queue: [],
        wake: null,
        running: true,
        timers: {},
        buttons: 0,
    };

    page.push = function (event) {
        page.queue.push(event);
        if (page.wake) {
            var wake = page.wake;
            page.wake = null;
            wake();
        }
    };

    // The loop waits here (WebWidgetset.cpp) until something is queued.
    page.waitFor = function (wakeUp) {
        if (page.queue.length)
            wakeUp();
        else
            page.wake = wakeUp;
    };

    page.take = function () {
        return page.queue.shift();
    };

    // The browser keeps the keys it needs for itself and the person: the function keys
    // (reload, full screen, its tools), the system key's shortcuts, and Ctrl with the keys of
    // its zoom (+, -, 0), reload (R), address bar (L), search (F) and printing (P), by the key
    // typed or by its place. Ctrl with Alt is AltGr, which types characters: the program's.
    var browserKeys = /^(Equal|Minus|Digit0|NumpadAdd|NumpadSubtract|Numpad0|KeyR|KeyL|KeyF|KeyP)$/;
    var browserCharacters = /^[=+\-0rlfpRLFP]$/;
    function handsOver(event) {
        if (event.metaKey || /^F[0-9]+$/.test(event.key))
            return false;
        return !(event.ctrlKey && !event.altKey
                 && (browserKeys.test(event.code) || browserCharacters.test(event.key)));
    }

    function key(type, event) {
        if (!page.running || !handsOver(event))
            return;
        event.preventDefault();
        event.stopPropagation();
        page.push({
            type: type,
            key: event.key,
            code: event.code,
            shift: event.shiftKey,
            ctrl: event.ctrlKey,
            alt: event.altKey,
        });
    }

    function pointer(type, event) {
        if (!page.running)
            return;
        page.buttons = event.buttons;
        if (type === 'pointerdown')
            event.preventDefault(); // no focus, no selection, no emulated mouse events
        page.push({
            type: type,
            x: Math.floor(event.clientX),
            y: Math.floor(event.clientY),
            button: event.button,
        });
    }

    addEventListener('keydown', function (event) { key('keydown', event); }, true);
    addEventListener('keyup', function (event) { key('keyup', event); }, true);
    ['pointermove', 'pointerdown', 'pointerup', 'pointercancel'].forEach(function (type) {
        addEventListener(type, function (event) { pointer(type, event); }, true);
    });
    document.addEventListener('pointerout', function (event) {
        if (page.running && event.relatedTarget === null)
            page.push({ type: 'pointerleave' });
    }, true);
    // A click that no pointer made (a click's count is 0): assistive technology's press, a
    // script's click(). The program activates what it lies on, where its rules let it; a
    // pointer's clicks come as its presses and releases above.
    addEventListener('click', function (event) {
        if (page.running && event.detail === 0)
            page.push({ type: 'activate', target: event.target });
    }, true);
    addEventListener('contextmenu', function (event) {
        if (page.running)
            event.preventDefault();
    }, true);
    addEventListener('resize', function () {
        if (page.running)
            page.push({ type: 'resize' });
    });

    // A timer's ticks do not pile up while the program is busy: one waits at most.
    page.startTimer = function (id, milliseconds) {
        page.stopTimer(id);
        var timer = { pending: false };
        timer.handle = setInterval(function () {
            if (timer.pending)
                return;
            timer.pending = true;
            page.push({ type: 'tick', id: id });
        }, milliseconds);
        page.timers[id] = timer;
        return true;
    };
    page.stopTimer = function (id) {
        var timer = page.timers[id];
        if (!timer)
            return;
        clearInterval(timer.handle);
        delete page.timers[id];
    };
    page.tickTaken = function (id) {
        var timer = page.timers[id];
        if (timer)
            timer.pending = false;
    };

    // The text's width in a font, as the page lays it out.
    var measure = null;
    page.textWidth = function (font, text) {
        if (!measure)
            measure = document.createElement('canvas').getContext('2d');
        measure.font = font;
        return measure.measureText(text).width;
    };

    // Says a text once, politely, to assistive technology, once the program's handler that asks
    // for it has returned: `text` makes it from the element as it is then. The region is in the
    // page, empty, from the start: screen readers announce a change of a region they know.
    var live = document.createElement('div');
    live.id = 'announcements';
    live.setAttribute('aria-live', 'polite');
    live.setAttribute('role', 'status');
    document.body.appendChild(live);
    page.announce = function (element, text) {
        Promise.resolve().then(function () {
            live.textContent = text.replace('%s', element.textContent.replace(/\s+/g, ' ').trim());
        });
    };

    page.end = function (status) {
        page.running = false;
        Object.keys(page.timers).forEach(page.stopTimer);
        page.queue.length = 0;
        var ended = document.createElement('div');
        ended.id = 'ended';
        var text = document.createElement('p');
        text.textContent = 'Grübelcheck ist beendet.';
        var restart = document.createElement('button');
        restart.id = 'restart';
        restart.textContent = 'Neu starten';
        // Only a press that begins on it, or a click with no pointer (its keys, assistive
        // technology): the click that ends a tap on the last box's button may land here.
        var pressed = false;
        restart.addEventListener('pointerdown', function () { pressed = true; });
        restart.addEventListener('click', function (event) {
            if (pressed || event.detail === 0)
                location.reload();
        });
        ended.appendChild(text);
        ended.appendChild(restart);
        document.body.appendChild(ended);
        document.documentElement.dataset.exitCode = String(status);
        restart.focus();
    };

    // The program starts once its fonts are ready, so that it measures text in them: the page
    // began loading them as soon as its style was read (Module.fontsReady, in the page).
    var fonts = Module['fontsReady'];
    if (fonts) {
        Module['preRun'] = [function () {
            addRunDependency('fonts');
            fonts.catch(function () {}).then(function () { removeRunDependency('fonts'); });
        }];
    }
    return page;
})();
