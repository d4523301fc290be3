"""Makes the int8 SigLIP 2 encoders from Google's published weights: make_siglip_int8.py FOLDER

For machines whose model hub serves `google/siglip2-base-patch16-224` but not its ONNX conversion. The two encoders are
exported apart with optimum, each with `last_hidden_state` and `pooler_output`, and quantised as that conversion's
int8 files were: dynamically, weights int8 per channel with reduced range. FOLDER then holds `vision_model_int8.onnx`,
`text_model_int8.onnx` and `tokenizer.json`. Needs the packages of `requirements.txt`.
"""

import shutil
import sys
import tempfile
from pathlib import Path

from huggingface_hub import hf_hub_download
from onnxruntime.quantization import QuantType, quantize_dynamic
from optimum.exporters.onnx import export_models
from optimum.exporters.onnx.model_configs import SiglipTextOnnxConfig, SiglipVisionModelOnnxConfig
from transformers import AutoModel

MODEL = "google/siglip2-base-patch16-224"
REVISION = "75de2d55ec2d0b4efc50b3e9ad70dba96a7b2fa2"
OPSET = 17


def export_fp32(folder):
    model = AutoModel.from_pretrained(MODEL, revision=REVISION).eval()
    configs = {
        "text_model": SiglipTextOnnxConfig(model.config.text_config, task="feature-extraction"),
        "vision_model": SiglipVisionModelOnnxConfig(model.config.vision_config, task="feature-extraction"),
    }
    submodels = {"text_model": model.text_model, "vision_model": model.vision_model}
    export_models(
        models_and_onnx_configs={name: (submodels[name], configs[name]) for name in configs},
        output_dir=folder,
        opset=OPSET,
        output_names=[f"{name}.onnx" for name in configs],
        device="cpu",
    )


def main(target):
    target.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        scratch = Path(scratch)
        export_fp32(scratch)
        for name in ("vision_model", "text_model"):
            quantize_dynamic(
                scratch / f"{name}.onnx",
                target / f"{name}_int8.onnx",
                per_channel=True,
                reduce_range=True,
                weight_type=QuantType.QInt8,
            )
    shutil.copyfile(hf_hub_download(MODEL, "tokenizer.json", revision=REVISION), target / "tokenizer.json")


if __name__ == "__main__":
    main(Path(sys.argv[1]))
