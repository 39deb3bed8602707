// The classroom page's side of the client: "veko://init" answers the lesson data; the client calls
// window.setClassStatus(0|1) when the class phase changes and window.callFromNative(text) with the
// teacher's page messages.
'use strict';

(function () {
  function show(id, text) {
    const el = document.getElementById(id);
    if (el) el.textContent = text;
  }

  window.setClassStatus = function (status) {
    show('status', Number(status) === 1 ? '正在上课' : '未上课');
    document.body.classList.toggle('in-class', Number(status) === 1);
  };

  // Page messages are shown as text, never run or parsed as markup.
  window.callFromNative = function (text) {
    show('message', String(text));
  };

  document.addEventListener('DOMContentLoaded', function () {
    if (!window.cefQuery) { show('lesson', '未连接客户端'); return; }
    window.cefQuery({
      request: 'veko://init',
      persistent: false,
      onSuccess: function (answer) {
        let data = null;
        try { data = JSON.parse(answer); } catch (e) { /* "Success" before any lesson */ }
        if (!data) { show('lesson', '课堂'); return; }
        show('lesson', data.lecture_name || '课堂');
        show('time', data.lecture_time || '');
      },
      onFailure: function (code, message) { show('lesson', '无法读取课程（' + code + '）'); }
    });
  });
})();
