#!/usr/bin/env python3
"""The development server binary keeps the publisher's accounts and saves in its data folder: a
login and an upload, a stop (SIGTERM) and a start on the same folder, then the same token downloads
the save and a new login finds the same account. The query is encrypted with the openssl command
under the key of the game's settings file, as the game would send it.
Usage: DevServerRestartTest.py PATH-TO-kor5-devserver CHECKOUT"""
import json
import re
import signal
import subprocess
import sys
import tempfile
import urllib.request

server_path, checkout = sys.argv[1], sys.argv[2]
with open(f"{checkout}/content/settings.properties", encoding="utf-8") as settings:
    key = re.search(r"^Publisher\.DecryptKey=(.*)$", settings.read(), re.M).group(1)


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


def encrypt(query):
    return subprocess.run(["openssl", "enc", "-aes-128-ecb", "-K", key.encode().hex(), "-base64", "-A"],
                          input=query.encode(), capture_output=True, check=True).stdout.decode()


def start(data):
    process = subprocess.Popen([server_path, "--port", "0", "--data", data], stderr=subprocess.PIPE, text=True)
    line = process.stderr.readline()
    match = re.match(r"kor5-devserver: listening on (http://127\.0\.0\.1:\d+)$", line.strip())
    if not match:
        fail(f"the server did not start: {line!r}")
    return process, match.group(1)


def stop(process):
    process.send_signal(signal.SIGTERM)
    if process.wait(timeout=30) != 0:
        fail(f"the server ended with status {process.returncode}")


def post(url, path, body):
    request = urllib.request.Request(url + path, data=json.dumps(body).encode(),
                                     headers={"Content-Type": "application/json;charset=utf-8"})
    with urllib.request.urlopen(request, timeout=30) as answer:
        return json.loads(answer.read())


LOGIN = ("channelId=local&channelUserName=restart-player&channelLoginTime=1735689600&channelRealNameType=1"
         "&channelSign=c2lnbmVk&version=1.0.1&Lang=en")

with tempfile.TemporaryDirectory() as data:
    process, url = start(data)
    try:
        login = post(url, "/Login/Into", {"parameter": encrypt(LOGIN)})
        if login.get("code") != 1:
            fail(f"the login answered {login}")
        user, token = login["data"]["userId"], login["data"]["token"]
        upload = post(url, "/Home/Upload", {"userId": user, "file": "SE9VU0U=", "token": token, "Lang": "en"})
        if upload.get("code") != 1:
            fail(f"the upload answered {upload}")
    finally:
        stop(process)

    process, url = start(data)
    try:
        down = post(url, "/Home/Down", {"parameter": encrypt(f"userId={user}&token={token}&Lang=en")})
        if down.get("code") != 1 or down.get("data") != "SE9VU0U=":
            fail(f"after the restart the download answered {down}")
        again = post(url, "/Login/Into", {"parameter": encrypt(LOGIN)})
        if again.get("data", {}).get("userId") != user:
            fail(f"after the restart the login found another account: {again}")
    finally:
        stop(process)
print("passed: the account and its save outlived the restart")
