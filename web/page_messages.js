// The page's side of the protocol in page_protocol.js (made from
// page_protocol.json): the program's messages with their fields named as the
// table names them, the page's events written as the table shapes them, and
// the bench's lines read by it. What the table does not name is refused.
const pageMessages = {
  // The message's fields by name, or null when the table has no such message.
  read(message) {
    const shape = pageProtocol.toPage[message.op];
    if (!shape) return null;
    const fields = { op: message.op, id: message.id };
    if (shape.text) fields[shape.text] = message.text;
    (shape.numbers ?? []).forEach((name, i) => (fields[name] = message.numbers[i]));
    return fields;
  },

  // "kind id numbers... text", the numbers and text taken from `values` by their names.
  event(kind, id, values = {}) {
    const shape = pageProtocol.fromPage[kind];
    if (!shape) throw new Error(`The page's protocol has no event "${kind}"`);
    const parts = [kind, id, ...(shape.numbers ?? []).map((name) => Math.trunc(values[name]))];
    if (shape.text) parts.push(values[shape.text]);
    return parts.join(' ');
  },

  // One line "kind numbers... text" as { kind, fields by name }; null when the table has no such kind.
  line(shapes, text) {
    const parts = text.split(' ');
    const shape = shapes[parts[0]];
    if (!shape) return null;
    const numbers = shape.numbers ?? [];
    const fields = { kind: parts[0] };
    numbers.forEach((name, i) => (fields[name] = Number(parts[1 + i])));
    if (shape.text) fields[shape.text] = parts.slice(1 + numbers.length).join(' ');
    return fields;
  },
};
