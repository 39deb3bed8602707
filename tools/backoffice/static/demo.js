// The pages' side of the client's page bridge.
'use strict';

function bridge(request, onSuccess, onFailure) {
  if (!window.cefQuery) { if (onFailure) onFailure(-100, 'no cefQuery'); return; }
  window.cefQuery({request: request, persistent: false, onSuccess: onSuccess || function () {},
                   onFailure: onFailure || function () {}});
}

// The lesson goes to the client as one "\uXXXX" escape per UTF-16 unit, then Base64.
function toLiveRequest(text) {
  let escaped = '';
  for (let i = 0; i < text.length; i++) escaped += '\\u' + text.charCodeAt(i).toString(16).toUpperCase().padStart(4, '0');
  return 'veko://toLive?data=' + btoa(escaped);
}

function setStatus(text, isError) {
  const status = document.getElementById('status');
  if (!status) return;
  status.textContent = text;
  status.className = isError ? 'status error' : 'status';
  reportLayout();  // the lines below have moved
}

function enterLesson(lid) {
  setStatus('正在进入教室…');
  fetch('/api/demo/lesson?lid=' + encodeURIComponent(lid), {credentials: 'same-origin'})
    .then(function (r) { return r.text(); })
    .then(function (text) {
      let code = '0';
      try { code = JSON.parse(text).code; } catch (e) { /* shown below */ }
      if (code !== '1') { setStatus('无法进入教室', true); return; }
      bridge(toLiveRequest(text));
      setStatus('已交给客户端：第 ' + lid + ' 课');
    })
    .catch(function () { setStatus('网络错误，无法进入教室', true); });
}

function autoLogin(userId) {
  const button = document.getElementById('user-' + userId);
  if (button) button.click();
}

// The client answers "veko://getMac" by calling this.
window.setMac = function (mac) {
  const el = document.getElementById('mac');
  if (el) el.textContent = mac || '未知';
};

// Outside pages: report to the back office what the bridge did with a query.
function probeBridge(page, command, request) {
  const report = function (result) {
    const el = document.getElementById('bridge-' + command);
    if (el) el.textContent = command + '：' + (result === 'refused' ? '已拒绝' : result);
    fetch('/api/demo/bridge?page=' + page + '&command=' + command + '&result=' + result, {method: 'POST'});
  };
  bridge(request, function () { report('answered'); },
         function (code) { report(code === -100 ? 'absent' : 'refused'); });
}

// Where each button lies, for the end-to-end tests' real clicks.
function reportLayout() {
  const page = document.body.dataset.page;
  if (!page) return;
  document.querySelectorAll('button[id], a[id]').forEach(function (el) {
    const r = el.getBoundingClientRect();
    fetch('/api/demo/layout?page=' + page + '&id=' + encodeURIComponent(el.id) + '&x=' + Math.round(r.left) +
          '&y=' + Math.round(r.top) + '&w=' + Math.round(r.width) + '&h=' + Math.round(r.height), {method: 'POST'});
  });
}

window.addEventListener('load', reportLayout);

document.addEventListener('DOMContentLoaded', function () {
  document.querySelectorAll('button.enter').forEach(function (b) {
    b.addEventListener('click', function () { enterLesson(b.dataset.lid); });
  });
  const reload = document.getElementById('reload');
  if (reload) reload.addEventListener('click', function () { bridge('veko://reload'); });
  if (document.getElementById('mac')) bridge('veko://getMac');
});
