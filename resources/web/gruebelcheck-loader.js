// The program's WebAssembly, gzip-compressed, as base64. It is unpacked and compiled here, as
// the page's first script, so that the browser compiles it in the background while it reads
// the rest of the page; the program's script takes the compiled module from here
// (Module.instantiateWasm) instead of carrying it.
var Module = (function () {
    var text = '/*WASM*/';
    var packed;
    if (Uint8Array.fromBase64) {
        packed = Uint8Array.fromBase64(text);
    } else {
        var binary = atob(text);
        packed = new Uint8Array(binary.length);
        for (var i = 0; i < binary.length; i++)
            packed[i] = binary.charCodeAt(i);
    }
    var response = new Response(new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip')),
        { headers: { 'Content-Type': 'application/wasm' } });
    var compiled = WebAssembly.compileStreaming
        ? WebAssembly.compileStreaming(response)
        : response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
    var module = null;
    compiled.then(function (compiledModule) { module = compiledModule; }, function () {});
    return {
        instantiateWasm: function (imports, receiveInstance) {
            // Compiled already by the time the program's script runs (on a fast machine):
            // instantiated at once, so that the program starts in this same task.
            if (module)
                return receiveInstance(new WebAssembly.Instance(module, imports), module);
            compiled.then(function (compiledModule) {
                return WebAssembly.instantiate(compiledModule, imports).then(function (instance) {
                    receiveInstance(instance, compiledModule);
                });
            }).catch(function (error) {
                abort('the program could not be started: ' + error);
            });
            return {};
        },
    };
})();
