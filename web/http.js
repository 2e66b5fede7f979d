// The kit's HTTP in the page (src/platform/web/ofHttpFetch.cpp): each
// request is a fetch, with a time limit over the whole of it and a cap on the
// answer's size; the game takes the answers between frames. Nothing of the
// player's goes along: no cookies, no credentials, no referrer, and no
// redirect is followed.
// Each client's answers wait in a list of their own until the game takes them.
Module["httpAnswers"] = [];

Module["httpNewClient"] = () => Module["httpAnswers"].push([]) - 1;

Module["httpSend"] = (client, id, method, url, body, contentType, timeoutMs, maxBody) => {
  const answers = Module["httpAnswers"][client];
  const controller = new AbortController();
  let timedOut = false;
  let answering = false;  // the status and headers came
  const timer = setTimeout(() => {
    timedOut = true;
    controller.abort();
  }, timeoutMs);
  const init = {
    method,
    mode: "cors",
    credentials: "omit",
    cache: "no-store",
    redirect: "error",
    referrerPolicy: "no-referrer",
    signal: controller.signal,
  };
  if (method === "POST") {
    init.body = body;
    init.headers = { "Content-Type": contentType };
  }
  // The answer's bytes as they come, never more than maxBody of them.
  const readCapped = async (response) => {
    const declared = Number(response.headers.get("Content-Length"));
    if (declared > maxBody) throw new Error(`the answer is larger than ${maxBody} bytes`);
    if (!response.body) return "";
    const reader = response.body.getReader();
    const chunks = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      size += value.length;
      if (size > maxBody) {
        reader.cancel().catch(() => {});
        throw new Error(`the answer is larger than ${maxBody} bytes`);
      }
      chunks.push(value);
    }
    const all = new Uint8Array(size);
    let at = 0;
    for (const chunk of chunks) {
      all.set(chunk, at);
      at += chunk.length;
    }
    return new TextDecoder().decode(all);
  };
  fetch(url, init)
    .then((response) => {
      answering = true;
      return readCapped(response).then((text) => ({ status: response.status, body: text, problem: "" }));
    })
    .catch((error) => {
      let problem = (error && error.message) || String(error);
      if (timedOut) problem = `no whole answer within ${Math.ceil(timeoutMs / 1000)} s`;
      else if (error instanceof TypeError)
        problem = answering ? "the answer was cut short" : "the server could not be reached";
      return { status: 0, body: "", problem };
    })
    .then((answer) => {
      clearTimeout(timer);
      answer.id = id;
      answers.push(answer);
    });
};
