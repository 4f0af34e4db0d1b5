// A worker's side of the Web Serial calls, which the page makes on its main
// thread (serial_lines.js): post the call, then wait for the answer in the
// shared buffer ([answered, result]). The page answers every call, within a
// bound once the port is open.
function serialCaller(buffer) {
  const answer = new Int32Array(buffer);
  return (call, numbers, text) => {
    Atomics.store(answer, 0, 0);
    postMessage({ op: 'serial', call, numbers, text });
    Atomics.wait(answer, 0, 0);
    return Atomics.load(answer, 1);
  };
}
