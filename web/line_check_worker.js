// The line check's worker: runs the compiled check (line_check_program.cpp)
// on the COM number it is given, its Web Serial calls made by the page.
importScripts('serial_link.js');

self.onmessage = ({ data: { serial, port } }) => {
  self.onmessage = null;
  self.pageLink = { serialCall: serialCaller(serial) };
  importScripts('line_check.js');
  createLineCheck({
    arguments: [String(port)],
    print: (text) => postMessage({ op: 'stdout', text }),
    printErr: (text) => postMessage({ op: 'stderr', text }),
  });
};
